// Small walking fixtures for the academy tests: a fresh runtime, characters with an agent and a body, and lines
// along hand-made paths.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "academy/rooms/QueueForDoPath.h"
#include "academy/soldiers/PlayerBase.h"
#include "core/services/GuideServices.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/store/Prefs.h"
#include "engine/values/Random.h"
#include "tests/support/FakeRuneLevels.h"

// Own namespace: other academy test fixtures have walkers of their own in the same test program.
namespace walktests {

// A character as the soldier is: idle after every move.
class TestWalker : public PlayerBase {
 public:
  std::vector<bool> reached;
  std::vector<SoldierTreeName> trees;
  int hpUpdates = 0;
  void OnReached(bool isMoveDone) override {
    reached.push_back(isMoveDone);
    SetSkeletonAnimation(_playerAnim->anim_idle, true);
  }
  void SetTreeEnable(SoldierTreeName t) override {
    CurrentTree = t;
    trees.push_back(t);
  }
  void UpdateHpProgress() override { ++hpUpdates; }
};

struct FakeGuideState : IGuide {
  bool running = false, paused = false;
  std::vector<std::string> events;
  FakeGuideState() { GuideServices::Install(this); }
  ~FakeGuideState() override { GuideServices::Install(nullptr); }
  bool IsRunGuide() const override { return running; }
  bool IsPauseProgress() const override { return paused; }
  void SendEvent(std::string_view e) override { events.emplace_back(e); }
};

inline PlayerBase::PlayerAnim MakeSet(const std::string& view) {
  PlayerBase::PlayerAnim a;
  a.anim_walk = "walk_" + view;
  a.anim_idle = "idle_" + view;
  a.anim_run = "run_" + view;
  a.anim_dead = "dead_" + view;
  a.anim_beat = "beat_" + view;
  a.anim_readyAdvanced = "ready_" + view;
  a.anim_advanced = "adv_" + view;
  a.animSleep = "sleep_" + view;
  a.anim_att = {{"r0", {"att0_" + view}}, {"r1", {"att1a_" + view, "att1b_" + view}}};
  return a;
}

class WalkFixture : public ::testing::Test {
 protected:
  static constexpr double Dt = 1.0 / 60;

  WalkFixture() {
    engine::Prefs::useMemory();
    engine::Random::shared().setSeed(7);
    runtime.emplace();
  }

  // A character at `pos` walking at 1.3 units/s, started.
  TestWalker* MakeWalker(engine::Vec2 pos, const std::string& name = "tSoldier") {
    auto* obj = engine::GameObject::create(name);
    obj->transform().setPosition(pos);
    auto* agent = obj->addComponent<engine::NavAgent2D>();
    agent->maxSpeed = 1.3f;
    auto* body = engine::GameObject::create("body", obj);
    auto* skeleton = body->addComponent<engine::Skeleton>();
    obj->addComponent<engine::Renderer>();
    auto* w = obj->addComponent<TestWalker>();
    w->skeletonAnimation = skeleton;
    w->skeletonMeshRenderer = obj->getComponent<engine::Renderer>();
    w->_playerAnimForward = MakeSet("f");
    w->_playerAnimBack = MakeSet("b");
    // The created hook ran as it was added, before the sets were given; as a template would carry them.
    w->_playerAnim = w->_playerAnimForward;
    return w;
  }

  // A line "Queue_<number>" whose path runs from the head at `head` along +x for `length` units.
  QueueForDoPath* MakeLine(int number, engine::Vec2 head, float length = 4, engine::GameObject* parent = nullptr) {
    auto* obj = engine::GameObject::create("Queue_" + std::to_string(number), parent);
    auto* q = obj->addComponent<QueueForDoPath>();
    q->SetPath(engine::WaypointPath({head, head + engine::Vec2{length, 0}}));
    return q;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime->step(Dt);
  }
  bool RunUntil(double seconds, const std::function<bool()>& cond) { return runtime->runUntil(seconds, cond, Dt); }

  static engine::Vec2 Pos(const PlayerBase* p) { return p->transform().position().xy(); }

  engine::Log::Capture log;  // animations of the body are unknown to the data file: warnings stay here
  std::optional<engine::Runtime> runtime;
};

}  // namespace walktests
