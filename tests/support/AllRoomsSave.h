// A saved chapter-1 game with every building of the chapter built, for tests and benchmarks that need the whole
// academy at work from its first frame.
//
//   AllRoomsSave::Options options;
//   options.soldiers = 40;
//   AllRoomsSave::Write(engine::Prefs::useMemory(), options);
//   // or a file: auto* store = new engine::SqlitePrefs(path);
//   //            engine::Prefs::install(std::unique_ptr<engine::Prefs>(store)); AllRoomsSave::Write(*store, options);
//   ... then start the game on that store ("Star" -> "Loading" -> "Game_0") and it continues this game; a runner
//   given the file (academy --save path) does the same.
//
// What the store holds once written (and saved):
// - the records of a new chapter-1 game made by the data layer itself, then every building of the chapter's
//   building table marked built as the build flag marks it (level 1, its honor award); every advancement hall with
//   one seat, every dormitory with its first facility and two beds, every dining hall with its first facility and
//   one pair of places, the tavern with its first bar, so that each room serves from the start;
// - "Guide1" = 1, so no tutorial runs and the soldiers are saved on focus loss;
// - the first `soldierTypes` soldier types unlocked (none more than a new game's when 0);
// - `soldiers` soldiers under "SoldierState", dealt in turn to the academy's trees in `Trees` order, each at the
//   start of its tree (step 0) at `position`, with the rank its tree expects;
// - gold `gold`.
// Header-only: it needs the data and academy headers, which the engine-only test_support library does not link.
// Call it with no engine::Runtime alive: it runs a short one of its own to create the records.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "academy/soldiers/SoldierSaveState.h"
#include "academy/soldiers/SoldierTreeName.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/values/Json.h"

namespace AllRoomsSave {

// The trees the soldiers are dealt to, with the rank each starts with (-1 = Normal, a recruit before its dress).
inline const std::vector<std::pair<SoldierTreeName, int>>& Trees() {
  static const std::vector<std::pair<SoldierTreeName, int>> trees{
      {SoldierTreeName::CheckIn, -1},   {SoldierTreeName::DressingRoom, -1}, {SoldierTreeName::S1Room1, 0},
      {SoldierTreeName::S1Room2, 0},    {SoldierTreeName::S1Advanced, 0},    {SoldierTreeName::S1Room3, 1},
      {SoldierTreeName::S1Room4, 1},    {SoldierTreeName::S1Advanced2, 1},   {SoldierTreeName::S1Room5, 3},
      {SoldierTreeName::S1Room6, 3},    {SoldierTreeName::S1Room7, 3},       {SoldierTreeName::S1Room8, 3},
      {SoldierTreeName::DiningRoom, 0}, {SoldierTreeName::SmallDrink, 0},    {SoldierTreeName::GoDorm, 0},
  };
  return trees;
}

struct Options {
  int soldiers = 0;
  double gold = 1000;
  // Where the saved soldiers stand: by default the shipped layout's gate.
  std::pair<float, float> position{-20, -30};
  // Asset folder with the chapter tables (the caller's resource root when empty).
  std::string assets;
  // Soldier types unlocked, the first ones of the table (0: as a new game has them).
  int soldierTypes = 0;
};

// The saved soldier records `Write` stores for `options`.
inline std::vector<SoldierSaveState> Soldiers(const Options& options) {
  std::vector<SoldierSaveState> out;
  const auto& trees = Trees();
  for (int i = 0; i < options.soldiers; ++i) {
    const auto& [tree, rank] = trees[std::size_t(i) % trees.size()];
    SoldierSaveState s;
    s.px = engine::json::generalNumber(options.position.first);
    s.py = engine::json::generalNumber(options.position.second);
    s.flipX = 1;
    s.flipY = 1;
    s.rank = rank;
    s.treeState = int(tree);
    out.push_back(s);
  }
  return out;
}

// Writes the game into `prefs`, installed as the current store for the rest of the process, and saves it.
inline void Write(engine::Prefs& prefs, const Options& options = {}) {
  if (!options.assets.empty()) engine::Resources::setRoot(options.assets);
  if (&engine::Prefs::current() != &prefs) {
    // The store must be the current one while the data layer writes through it.
    throw std::logic_error("AllRoomsSave::Write: install the store first (engine::Prefs::install or useMemory)");
  }
  {
    engine::Runtime runtime;
    ChangeNotify::Reset();
    auto* manager = engine::GameObject::create("Datas")->addComponent<DatasManager>();
    manager->LoadEntity(1);
    auto& chapter = *DatasManager::GetUserData<BeanChapter>();
    for (const auto& b : DatasManager::GetUserData<DataBuilder>()->GetAllBuilder()) {
      chapter.SetBuilderHasBuilded(b.Group, true);
      const auto type = BuildType(b.BuildType);
      if (type == BuildType::LevelUpRoom && chapter.GetAdvancedBuilderSeatNumber(b.Group) < 1)
        chapter.SetAdvancedBuilderSeatNumber(b.Group, 1);
      if (type == BuildType::Tavern) {
        // The tavern's first bar, so that its drink money grows.
        if (auto facilities = chapter.GetFacilityAttrsByBuild(b.Group); facilities && !facilities->empty())
          if (!facilities->front()->FacilityIsUnlock) chapter.SetFacilityLevel(facilities->front()->FacilityGroup, 1);
      }
      if (type == BuildType::Dormitory || type == BuildType::DiningDall) {
        // The first facility as the room's window unlocks it, and the places it opens: two beds, one pair of
        // dining places.
        if (auto facilities = chapter.GetFacilityAttrsByBuild(b.Group); facilities && !facilities->empty())
          if (!facilities->front()->FacilityIsUnlock) chapter.SetFacilityLevel(facilities->front()->FacilityGroup, 1);
        const int places = type == BuildType::Dormitory ? 2 : 1;
        if (chapter.GetHasSeatNumber(b.Group) < places) chapter.SetHasSeatNumber(b.Group, places);
      }
    }
    if (options.soldierTypes > 0) {
      auto& soldiers = *DatasManager::GetUserData<BeanSolider>();
      int n = 0;
      for (auto& a : soldiers.SoliderAttrs) a.IsUnlock = a.IsUnlock || n++ < options.soldierTypes;
    }
    DatasManager::SetPlayerGold(options.gold);
    manager->SaveBeanEntity();
    prefs.setInt("Guide1", 1);
    prefs.setString("SoldierState", engine::json::write(Soldiers(options)));
    prefs.save();
  }
  ChangeNotify::Reset();
}

}  // namespace AllRoomsSave
