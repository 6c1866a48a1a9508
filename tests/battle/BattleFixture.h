// The running game on a saved chapter-1 academy with every room built, the battle in its scene, a recording guide
// and sounds; the rally building and the enemy base as the scene laid them out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "battle/BattleScene.h"
#include "battle/BattlefieldManager.h"
#include "battle/EnemyBuildMgr.h"
#include "core/services/GuideServices.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/kernel/Scenes.h"
#include "engine/store/Prefs.h"
#include "engine/values/Random.h"
#include "tests/support/AllRoomsSave.h"
#include "tests/support/StartAcademyGame.h"
#include "tests/support/StepFor.h"

namespace battletests {

struct Guide : IGuide {
  bool running = false;
  std::vector<std::string> events;
  bool IsRunGuide() const override { return running; }
  void SendEvent(std::string_view e) override { events.emplace_back(e); }
  int count(std::string_view e) const { return int(std::count(events.begin(), events.end(), e)); }
};

struct Sounds : ISoundService {
  std::vector<std::string> played;
  void PlayEffect(std::string_view clip, bool) override { played.emplace_back(clip); }
  int count(std::string_view clip) const { return int(std::count(played.begin(), played.end(), clip)); }
};

class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture() {
    engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
    engine::Random::shared().setSeed(5);
    store = &engine::Prefs::useMemory();
    AllRoomsSave::Write(*store, {});
  }
  ~BattleFixture() override { Stop(); }

  // The real start on the store, with the battle registered as the runner registers it.
  bool Start() {
    runtime.emplace();
    bool ok = StartAcademyGame(*runtime, BattleScene::Register);
    GuideServices::Install(&guide);
    GameServices::InstallSound(&sounds);
    return ok && BattlefieldManager::Instance && EnemyBuildMgr::Instance;
  }

  void Stop() {
    GuideServices::Install(nullptr);
    GameServices::InstallSound(nullptr);
    runtime.reset();
    GameScenes::ClearExtensions();
    ChangeNotify::Reset();
  }

  BattlefieldManager& Field() { return *BattlefieldManager::Instance; }
  EnemyBuildMgr& Enemy() { return *EnemyBuildMgr::Instance; }

  // A soldier of `rank` at the rally building's door.
  SoldierControl* Soldier(int rank) {
    return SoldierManager::Instance->CreateSoldier(Field().transform().position(), SoldierRank(rank), false, false);
  }

  // The rally building at `level` with the first `types` soldier types unlocked and the others locked.
  void Rally(int level, int types) {
    auto* chapter = DatasManager::GetUserData<BeanChapter>();
    chapter->SetBuilderLevel(10, level);
    auto* bean = DatasManager::GetUserData<BeanSolider>();
    int n = 0;
    for (auto& a : bean->SoliderAttrs) a.IsUnlock = n++ < types;
  }

  void Frames(double seconds) { StepFor(*runtime, seconds); }

  engine::MemoryPrefs* store = nullptr;
  std::optional<engine::Runtime> runtime;
  Guide guide;
  Sounds sounds;
};

}  // namespace battletests
