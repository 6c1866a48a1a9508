// Soldier tests on a fresh game process: the soldier template with one tree per tree name, the gate points, the
// soldier manager, recording fakes of the rooms and the battle, and step-aware test tasks that follow the
// resume rule as the real tasks do (a recording step, a service timer and a payment).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "core/effects/OpeningAnimMgr.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Task.h"
#include "engine/ai/Trees.h"
#include "engine/presentation/ObjectPool.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/support/FakeRuneLevels.h"

// Own namespace: other academy tests have fixtures of their own in the same program.
namespace soldiertests {

// Payments made by TestPay, across restarts of the same test.
inline std::vector<std::string>& Payments() {
  static std::vector<std::string> p;
  return p;
}

inline SoldierControl* SoldierOf(engine::Task& t) {
  return t.owner() ? t.owner()->getComponent<SoldierControl>() : nullptr;
}

// Records its number and succeeds.
class TestRecord : public engine::Task {
 public:
  void onStart() override {
    if (auto* s = SoldierOf(*this)) s->SetTreeStep(id());
  }
};

// A service timer: records its number in every case; done before the save it succeeds at once, inside it goes
// on from the saved Timer, new it starts from 0.
class TestTimer : public engine::Task {
 public:
  float duration = 3;
  bool skip = false;
  void onStart() override {
    auto* s = SoldierOf(*this);
    s->SetTreeStep(id());
    auto r = s->ResumeOf(id());
    skip = r == StepResume::Done;
    if (r == StepResume::New) s->Timer = 0;
  }
  engine::TaskStatus onUpdate() override {
    if (skip) return engine::TaskStatus::Success;
    auto* s = SoldierOf(*this);
    s->Timer += engine::Time::deltaTime();
    return s->Timer >= duration ? engine::TaskStatus::Success : engine::TaskStatus::Running;
  }
};

// Pays only as a new step, recording its number first.
class TestPay : public engine::Task {
 public:
  void onStart() override {
    auto* s = SoldierOf(*this);
    if (s->ResumeOf(id()) != StepResume::New) return;
    s->SetTreeStep(id());
    Payments().push_back(s->gameObject()->name() + "@" + std::to_string(id()));
  }
};

struct FakeRooms : ISoldierRooms {
  int dressingCount = 0;
  std::vector<std::pair<int, int>> restored;  // (dorm, bed)
  void AddInDressingTreeCount(int d) override { dressingCount += d; }
  void ResetInDressingTreeCount() override { dressingCount = 0; }
  std::optional<FacilityRef> FacilityRefOf(const RoomItemBase*) const override { return std::nullopt; }
  bool RestoreBed(PlayerBase&, int dorm, int bed) override {
    restored.emplace_back(dorm, bed);
    return true;
  }
};

struct FakeBattle : IBattleSoldiers {
  std::vector<PlayerBase*> removed;
  engine::Vec3 dispatch{20, 5, 0};
  void RemoveSoldier(PlayerBase* p) override { removed.push_back(p); }
  engine::Vec3 DispatchPoint() const override { return dispatch; }
  int SoldierInBattlefieldCount() const override { return 0; }
  void AddForces(SoldierControl&) override {}
  bool IsStandingBy(const PlayerBase*) const override { return false; }
};

class SoldierFixture : public AcademyFixture {
 protected:
  static constexpr double Dt = 1.0 / 60;
  // The gate, the tutorial gate and the exit.
  static constexpr engine::Vec3 Gate{-10, 0, 0}, GuideGate{-8, 2, 0}, Exit{10, 0, 0};

  SoldierFixture() {
    engine::TaskRegistry::add<TestRecord>("TestRecord");
    engine::TaskRegistry::add<TestTimer>("TestTimer", {engine::field("duration", &TestTimer::duration)});
    engine::TaskRegistry::add<TestPay>("TestPay");
    engine::Trees::clear();
    Payments().clear();
    SoldierServices::InstallRooms(&rooms);
    SoldierServices::InstallBattle(&battle);
    OpeningAnimMgr::IsRunOpeningAnim = false;
    SoldierManager::SoldierList.clear();
  }
  ~SoldierFixture() override {
    runtime.reset();
    SoldierServices::InstallRooms(nullptr);
    SoldierServices::InstallBattle(nullptr);
    SoldierManager::SoldierList.clear();
    engine::Trees::clear();
  }

  // Every tree name gets a tree that records step 1 and then idles, unless a test loads its own.
  static void LoadIdleTrees() {
    for (int i = 0; i < SoldierTreeNameCount; ++i) {
      std::string name(EnumName(SoldierTreeName(i)));
      if (engine::Trees::has(name)) continue;
      engine::Trees::loadText(R"({"name":")" + name + R"(","root":{"task":"Sequence","children":[
          {"task":"TestRecord"},{"task":"Wait","fields":{"waitTime":1000}}]}})",
                              name + ".json");
    }
  }

  // The soldier template as the scene holds it: inactive, one tree component per tree name.
  SoldierControl* MakeTemplate(bool allTrees = true) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("preSoldier");
    obj->addComponent<engine::NavAgent2D>();
    auto* body = engine::GameObject::create("body", obj);
    auto* skeleton = body->addComponent<engine::Skeleton>();
    auto* hpBack = engine::GameObject::create("hpBack", obj);
    auto* fill = engine::GameObject::create("fill", hpBack)->addComponent<engine::Image>();
    auto* sleep = engine::GameObject::create("spxSleep", obj);
    auto* s = obj->addComponent<SoldierControl>();
    s->skeletonAnimation = skeleton;
    s->hpBack = hpBack;
    s->hpProgress = fill;
    s->spxSleep = sleep;
    PlayerBase::PlayerAnim set;
    set.anim_idle = "idle";
    set.anim_walk = "walk";
    s->_playerAnimForward = set;
    s->_playerAnimBack = s->_playerAnimForward;
    for (int i = 0; i < SoldierTreeNameCount; ++i)
      if (allTrees || SoldierTreeName(i) != SoldierTreeName::Leave)
        obj->addComponent<engine::BehaviorTree>(std::string(EnumName(SoldierTreeName(i))));
    obj->setActive(false);
    return s;
  }

  // The scene's points and soldier manager; the manager starts on the next frame.
  SoldierManager* MakeManager() {
    LoadIdleTrees();
    auto* points = engine::GameObject::create("PointsManager")->addComponent<PointsManager>();
    auto point = [](const char* name, engine::Vec3 p) {
      auto* o = engine::GameObject::create(name);
      o->transform().setPosition(p);
      return o;
    };
    points->transSpawnP = point("SpawnP", Gate);
    points->transGuideSpawnP = point("GuideSpawnP", GuideGate);
    points->transLeaveP = point("LeaveP", Exit);
    auto* tpl = MakeTemplate();
    auto* mgr = engine::GameObject::create("SoldierManager")->addComponent<SoldierManager>();
    mgr->preSoldier = tpl;
    return mgr;
  }

  // A new process on what the store saved, with the scene built again and started.
  SoldierManager* RestartGame() {
    Restart();
    SoldierManager::SoldierList.clear();
    auto* mgr = MakeManager();
    Step();
    return mgr;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->step(Dt);
  }
  void StepSeconds(double s) { Step(int(s / Dt + 0.5)); }

  static std::vector<SoldierControl*> Soldiers() {
    std::vector<SoldierControl*> out;
    for (auto& h : SoldierManager::SoldierList)
      if (auto* s = dynamic_cast<SoldierControl*>(h.get())) out.push_back(s);
    return out;
  }
  // Names of the trees running on a soldier.
  static std::vector<std::string> RunningTrees(const SoldierControl* s) {
    std::vector<std::string> out;
    for (auto* bt : s->getComponents<engine::BehaviorTree>())
      if (bt->isRunning()) out.push_back(bt->treeName());
    return out;
  }
  void MarkGuide1Done() { engine::Prefs::current().setInt("Guide1", 1); }
  void LoseFocus() { runtime->focus(false); }

  FakeRooms rooms;
  FakeBattle battle;
};

}  // namespace soldiertests
