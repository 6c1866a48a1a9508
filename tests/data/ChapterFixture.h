// A game process with a data manager over a small chapter-1 fixture of its own: nine buildings (lobby 1 with three
// desks, classrooms 5 and 6, advancement halls 9 and 26, dormitory 11, dining hall 12, tavern 13, plain 20), their
// facilities, two teachers, fifteen runes, soldiers 1, 2 and 11, monsters 1 and 3, and one main task of every kind.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "engine/kernel/GameObject.h"
#include "tests/data/DataFixture.h"
#include "tests/support/CopyForTest.h"

inline std::filesystem::path ChapterFixtureData() { return std::filesystem::path(ACADEMY_TEST_FIXTURES) / "chapter"; }

class ChapterFixture : public DataFixture {
 protected:
  ChapterFixture() {
    engine::Resources::setRoot(ChapterFixtureData());
    manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
  }

  // What the loading screen does: the chapter's tables and records, then the rule caches.
  void Load(int chapter = 1) {
    manager->LoadEntity(chapter);
    manager->InitAboutMainTask();
  }

  // Full save, the process ends, a new one loads what was saved.
  void SaveAndReload() {
    manager->SaveBeanEntity();
    Restart();
    Load();
  }

  // A copy of the fixture whose table `file` (a chapter-1 table name or "Scenes/Scenes") `edit` changes; the
  // resources read from it from now on.
  void EditFixture(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
    if (copy_.empty()) copy_ = CopyForTest(ChapterFixtureData(), "chapter");
    const auto& dir = copy_;
    auto path = dir / "Datas" / (file.find('/') == std::string::npos ? "DataChapter_1/" + file : file);
    path += ".json";
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(path));
    edit(rows);
    std::ofstream(path) << rows.dump(1);
    engine::Resources::setRoot(dir);
  }

  DatasManager* manager = nullptr;

 public:
  // The loaded chapter's records (for helpers outside the fixture too).
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static ChapterAttr& Entry() { return *Chapter().Current(); }
  static BeanShop& Shop() { return *DatasManager::GetUserData<BeanShop>(); }
  static BeanPlayerInfo& Player() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }

 private:
  std::filesystem::path copy_;
};
