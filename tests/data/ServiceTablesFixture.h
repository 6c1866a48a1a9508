// Test scaffolding for the service tables: the fixture resource root, a fake chapter rune source and a fake
// current chapter, each undone when the test ends. The registry holds plain pointers, so the tables a test
// registers are dropped from it again with the resource root.
#pragma once

#include <filesystem>

#include "data/tables/DataScenes.h"
#include "data/tables/Datas.h"
#include "engine/store/Resources.h"
#include "tests/support/FakeRuneLevels.h"
#include "tests/support/ResourceRoot.h"

class ServiceResources : public ResourceRoot {
 public:
  ServiceResources() : ResourceRoot(std::filesystem::path(ACADEMY_TEST_FIXTURES) / "service") {}
};

class FakeCurrentScene : public ICurrentScene {
 public:
  explicit FakeCurrentScene(int chapter) : chapter(chapter) { CurrentSceneSource::Install(this); }
  ~FakeCurrentScene() override { CurrentSceneSource::Install(nullptr); }
  int CurrentScene() const override { return chapter; }
  int chapter;
};
