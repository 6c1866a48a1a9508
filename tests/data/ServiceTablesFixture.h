// Test scaffolding for the service tables: the fixture resource root, a fake chapter rune source and a fake
// current chapter, each undone when the test ends. The registry holds plain pointers, so the tables a test
// registers are dropped from it again with the resource root.
#pragma once

#include <filesystem>
#include <map>

#include "data/economy/ChapterRunes.h"
#include "data/tables/DataScenes.h"
#include "data/tables/Datas.h"
#include "engine/store/Resources.h"

class ServiceResources {
 public:
  ServiceResources() : saved_(engine::Resources::root()), registry_(DataTableRegistry()) {
    engine::Resources::setRoot(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "service");
  }
  ~ServiceResources() {
    engine::Resources::setRoot(saved_);
    DataTableRegistry() = registry_;
  }

 private:
  std::filesystem::path saved_;
  std::map<std::string, DataTableEntry> registry_;
};

class FakeRuneLevels : public IRuneLevels {
 public:
  FakeRuneLevels() { ChapterRunes::Install(this); }
  ~FakeRuneLevels() override { ChapterRunes::Install(nullptr); }
  int GetRunesLevel(int runeGroup) const override {
    auto it = levels.find(runeGroup);
    return it == levels.end() ? 0 : it->second;
  }
  std::map<int, int> levels;
};

class FakeCurrentScene : public ICurrentScene {
 public:
  explicit FakeCurrentScene(int chapter) : chapter(chapter) { CurrentSceneSource::Install(this); }
  ~FakeCurrentScene() override { CurrentSceneSource::Install(nullptr); }
  int CurrentScene() const override { return chapter; }
  int chapter;
};
