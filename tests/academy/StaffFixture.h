// Teachers and administrators for the academy tests: the staff tree tasks registered and the shipped staff trees
// loaded, figures with an agent, a body, a bubble and a tree, waypoints, and a campus whose one training room is
// in use or not.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>

#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/staff/AdminCtr.h"
#include "academy/staff/StaffTasks.h"
#include "academy/staff/TeacherControl.h"
#include "academy/staff/TeacherMgr.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/Trees.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Skeleton.h"
#include "engine/values/Random.h"
#include "tests/academy/AcademyFixture.h"

// Own namespace: other academy fixtures have rooms and walkers of their own in the same test program.
namespace stafftests {

// A training room with soldiers in it or not.
class UsedRoom : public TestRoom {
 public:
  bool inUse = false;
  bool HasPlayerIn() override { return inUse; }
};

inline PlayerBase::PlayerAnim StaffSet(const std::string& view) {
  PlayerBase::PlayerAnim a;
  a.anim_walk = "walk_" + view;
  a.anim_idle = "idle_" + view;
  return a;
}

class StaffFixture : public AcademyFixture {
 protected:
  static constexpr double Dt = 1.0 / 60;

  StaffFixture() {
    engine::Random::shared().setSeed(11);
    StaffTasks::Register();
    engine::Trees::clear();
    engine::Trees::loadFolder(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "trees" / "teacher");
    engine::Trees::loadFolder(std::filesystem::path(ACADEMY_SOURCE_ASSETS) / "trees" / "admin");
  }
  ~StaffFixture() override { engine::Trees::clear(); }

  // The campus: a build manager over one training room serving `region`.
  UsedRoom* MakeCampus(SoldierTreeName region = SoldierTreeName::S1Room1, int buildId = 5) {
    auto* scene = engine::GameObject::create("Academy");
    auto* room = MakeRoom<UsedRoom>(buildId, region, scene);
    engine::BuildScope scope;
    auto* mgr = engine::GameObject::create("BuildMgr")->addComponent<BuildMgr>();
    mgr->gameScene = scene;
    return room;
  }

  engine::GameObject* Point(engine::Vec2 p, const std::string& name = "point") {
    auto* obj = engine::GameObject::create(name);
    obj->transform().setPosition(p);
    return obj;
  }
  std::vector<engine::Handle<engine::GameObject>> Points(std::initializer_list<engine::Vec2> ps) {
    std::vector<engine::Handle<engine::GameObject>> out;
    int i = 0;
    for (auto p : ps) out.emplace_back(Point(p, "waypoint" + std::to_string(i++)));
    return out;
  }

  // A figure of kind F at `pos` walking at 2 units/s; `tree` names its tree asset ("" for none).
  template <class F>
  F* MakeFigure(engine::Vec2 pos, const std::string& tree, const std::string& name) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create(name);
    obj->transform().setPosition(pos);
    obj->addComponent<engine::NavAgent2D>()->maxSpeed = 2;
    auto* body = engine::GameObject::create("body", obj)->addComponent<engine::Skeleton>();
    if (!tree.empty()) obj->addComponent<engine::BehaviorTree>(tree);
    auto* f = obj->addComponent<F>();
    f->skeletonAnimation = body;
    f->playerAnimForward = StaffSet("f");
    f->playerAnimBack = StaffSet("b");
    f->speicalAnim = "special";
    f->standPoint = Point(pos, name + "Post");
    return f;
  }

  TeacherControl* MakeTeacher(int group, engine::Vec2 pos, const std::string& tree = "Teacher",
                              SoldierTreeName region = SoldierTreeName::S1Room1) {
    auto* t = MakeFigure<TeacherControl>(pos, tree, "teacher" + std::to_string(group));
    t->groupId = group;
    t->forRoom = region;
    engine::BuildScope scope;
    auto* bubble = engine::GameObject::create("talk", t->gameObject());
    auto* talk = bubble->addComponent<SoldierTalkCtr>();
    talk->tTalk = engine::GameObject::create("tTalk", bubble)->addComponent<engine::Text>();
    t->talkCtr = talk;
    return t;
  }

  AdminCtr* MakeAdmin(engine::Vec2 pos, const std::string& tree = "Admin") {
    return MakeFigure<AdminCtr>(pos, tree, "admin");
  }

  static engine::Vec2 Pos(const engine::Component* c) { return c->transform().position().xy(); }
  static std::string Anim(const StaffFigure* f) { return f->skeletonAnimation->currentName(0); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime->step(Dt);
  }
  bool RunUntil(double seconds, const std::function<bool()>& cond) { return runtime->runUntil(seconds, cond, Dt); }

  engine::Log::Capture log;  // the bodies' animation names are unknown to the animation data: warnings stay here
};

}  // namespace stafftests
