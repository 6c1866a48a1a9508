// The whole game (the shared harness) with the tutorial: academy, soldiers, battle, HUD, windows and the guide, on
// the shipped assets and a fresh store unless a test writes one first. The test player taps only what the guide
// points at, through the engine's input: the dialog while it shows, else the target of the click region.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierScene.h"
#include "battle/BattleScene.h"
#include "core/services/GuideServices.h"
#include "core/startup/GameScenes.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/TreeVariables.h"
#include "engine/kernel/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Input.h"
#include "guide/GuideMgr.h"
#include "guide/GuideScene.h"
#include "guide/GuideTasks.h"
#include "hud/HudScene.h"
#include "hud/MenuPanel.h"
#include "hud/rewards/SignInWindow.h"
#include "screens/ScreensScene.h"
#include "tests/support/GameHarness.h"

class GuideFixture : public GameHarness {
 protected:
  static constexpr double Frame = 1.0 / 60;

  GuideFixture() {
    ResetGuideStatics();
    // Published objects go with the scene, before the runtime that owns their handles.
    BeforeTeardown([] { engine::GlobalVariables::clear(); });
    AfterTeardown([] {
      ResetGuideStatics();
      MenuPanel::OpenWindow().clear();
    });
  }
  ~GuideFixture() override { EndProcess(); }

  static void ResetGuideStatics() {
    GuideMgr::IsRunGuide = false;
    GuideMgr::IsSpawnSoldier = true;
    GuideMgr::IsPauseProgress = false;
    engine::GlobalVariables::clear();
    SignInWindow::ResetStatics();  // its one opening a game
  }

  // From the first frame to the game scene with the guide manager started (its first step one frame later).
  bool StartGame(bool skipGuide = false) {
    return Boot(
        [this] {
          if (ExtraParts) ExtraParts();
          AcademyScene::Register();
          SoldierScene::Register();
          BattleScene::Register();
          HudScene::Register();
          ScreensScene::Register();
          GuideScene::Register();
        },
        [] { return GuideMgr::Instance != nullptr && GuideMgr::Instance->hasStarted(); }, skipGuide);
  }

  // A player past the first step: the loading screen keeps the store and no step runs at start.
  bool StartPastTheFirstStep() {
    engine::Prefs::current().setInt("Guide1", 1);
    engine::Prefs::current().save();
    if (!StartGame()) return false;
    runtime->step(Frame);
    return !Running();
  }
  // The next case of a table on a new install: a new process on an empty store (not started).
  void NewInstall() {
    NewProcess();
    ResetGuideStatics();
    engine::Prefs::current().deleteAll();
  }

  // A new process on what the store saved, started again.
  bool Restart(bool skipGuide = false) {
    NewProcess();
    ResetGuideStatics();
    return StartGame(skipGuide);
  }

  // More of the scene, registered before the game's own parts.
  std::function<void()> ExtraParts;

  static GuideMgr& Mgr() { return *GuideMgr::Instance; }
  static int AliveSoldiers() {
    int n = 0;
    for (const auto& h : SoldierManager::SoldierList) n += h.alive() ? 1 : 0;
    return n;
  }
  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static bool Running() { return GuideServices::IsRunGuide(); }
  static bool Done(GuideStep step) { return engine::Prefs::current().getInt(GuideStepName(step), 0) == 1; }
  static engine::GameObject* Dialog() { return UiNode(GuideScene::DialogPath); }
  static bool DialogShown() {
    auto* d = Dialog();
    return d && d->activeInHierarchy();
  }

  // The click-region task of the running step that has placed its region, or null.
  static SetClickRegion* Pointing() {
    auto* tree = GuideMgr::Instance ? GuideMgr::Instance->CurrTree() : nullptr;
    if (!tree || !GuideServices::IsRunGuide()) return nullptr;
    for (int id = 0; id < int(tree->taskCount()); ++id)
      if (auto* t = dynamic_cast<SetClickRegion*>(tree->findTask(id)); t && t->isActive()) {
        auto* finger = UiNode("GuideMgr/viewGuide/transFinger");
        return finger && finger->activeInHierarchy() ? t : nullptr;
      }
    return nullptr;
  }

  // One move of the test player: the dialog if it shows, else the pointed target. What it tapped, or empty.
  std::string PlayOnce() {
    if (DialogShown()) {
      engine::Input::tap(Dialog());
      return "dialog";
    }
    if (auto* t = Pointing())
      if (auto* target = t->Target->get(); target && target->activeInHierarchy()) {
        engine::Input::tap(target);
        return target->name();
      }
    return {};
  }

  // Plays until the running step ends (or `maxSeconds` pass), one move every `every` seconds; the taps made.
  std::vector<std::string> PlayStep(double maxSeconds, double every = 0.3) {
    return PlayUntil([] { return false; }, maxSeconds, every);
  }
  // The same, stopping early once `done` holds.
  std::vector<std::string> PlayUntil(const std::function<bool()>& done, double maxSeconds, double every = 0.3) {
    std::vector<std::string> taps;
    double next = 0;
    for (double t = 0; t < maxSeconds && Running() && !done(); t += Frame) {
      if (t >= next) {
        next = t + every;
        if (auto tapped = PlayOnce(); !tapped.empty()) taps.push_back(tapped);
      }
      runtime->step(Frame);
    }
    return taps;
  }

  // The deepest active task of the running step's tree, for messages: "<id> <class>".
  static std::string StuckAt() {
    auto* tree = GuideMgr::Instance ? GuideMgr::Instance->CurrTree() : nullptr;
    if (!tree) return "none";
    std::string at = "none";
    for (int id = 0; id < int(tree->taskCount()); ++id)
      if (auto* t = tree->findTask(id); t && t->isActive()) at = std::to_string(id) + " " + t->className();
    return at;
  }

  // The task of the running step's tree of that class that is active now, or null.
  template <class T>
  static T* ActiveTask() {
    auto* tree = GuideMgr::Instance ? GuideMgr::Instance->CurrTree() : nullptr;
    if (!tree) return nullptr;
    for (int id = 0; id < int(tree->taskCount()); ++id)
      if (auto* t = dynamic_cast<T*>(tree->findTask(id)); t && t->isActive()) return t;
    return nullptr;
  }
};
