// The running game on a saved chapter-1 academy with every room built and the battle registered as the runner
// registers it (adventure spots, the special event bar and both windows), on the shared harness: recorded sounds,
// fly icons and toasts, restarts on the saved store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierScene.h"
#include "battle/AdventureMgr.h"
#include "battle/BattleScene.h"
#include "battle/Figures.h"
#include "battle/SpecialEventMgr.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/values/Random.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LastToast.h"

namespace eventtests {

using battletests::Sounds;

class EventsFixture : public GameHarness {
 protected:
  EventsFixture() {
    engine::Random::shared().setSeed(7);
    // The save is written by a short run of its own, with no other runtime alive.
    runtime.reset();
    AllRoomsSave::Write(*prefs, {});
    runtime.emplace();
    BeforeTeardown([] { GameServices::InstallSound(nullptr); });
  }
  ~EventsFixture() override { EndProcess(); }

  // The game on the store, the spots' manager and the event bar started.
  bool Start() {
    const bool ok = Boot(
        [] {
          AcademyScene::Register();
          SoldierScene::Register();
          BattleScene::Register();
        },
        [] { return BuildMgr::Instance && AdventureMgr::Instance && SpecialEventMgr::Instance; });
    GameServices::InstallSound(&sounds);
    return ok;
  }
  void Restart() {
    NewProcess();
    ASSERT_TRUE(Start());
  }

  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static std::vector<AdventureAttr>& Open() { return *Chapter().GetAllAdventureAttrs(); }
  static double Power() { return Figures::CombatPower(); }
  // Soldier type 1 unlocked or locked, saved.
  static void SoldierType1(bool unlocked) {
    auto* bean = DatasManager::GetUserData<BeanSolider>();
    for (auto& a : bean->SoliderAttrs)
      if (a.Group == 1) a.IsUnlock = unlocked;
    bean->Save();
  }

  Sounds sounds;
};

}  // namespace eventtests
