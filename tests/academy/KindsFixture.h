// The room kinds' tests: the academy fixture plus an effect manager whose copies can be counted by template, and
// builders for service bars, clerks and desks.
#pragma once

#include <string>
#include <vector>

#include "core/effects/EffectMgr.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "tests/academy/AcademyFixture.h"
#include "tests/support/Shown.h"

namespace kindtests {

class KindsFixture : public AcademyFixture {
 protected:
  KindsFixture() { MakeEffects(); }

  void MakeEffects() {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("EffectMgr");
    effects = obj->addComponent<EffectMgr>();
    auto tmpl = [](const char* name) {
      auto* t = engine::GameObject::create(name);
      t->setActive(false);
      return engine::Handle<engine::GameObject>(t);
    };
    effects->effNewAdorn = tmpl("effNewAdorn");
    effects->effNewAdornSpecial = tmpl("effNewAdornSpecial");
    effects->effNewStaff = tmpl("effNewStaff");
    effects->effNewDressRoom = tmpl("effNewDressRoom");
    effects->effAddExp = tmpl("effAddExp");
  }

  // Copies of the template of that name made so far, with their positions.
  std::vector<engine::Vec3> Effects(const std::string& templateName) const {
    std::vector<engine::Vec3> out;
    auto* root = effects->gameObject();
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->name().find(templateName) != std::string::npos)
        out.push_back(root->child(i)->transform().position());
    return out;
  }

  // A bar under a holder object under `parent`.
  static engine::Handle<engine::Image> MakeBar(engine::GameObject* parent) {
    auto* holder = engine::GameObject::create("progress", parent);
    return engine::GameObject::create("fill", holder)->addComponent<engine::Image>();
  }

  static engine::Handle<engine::Skeleton> MakeSkeleton(engine::GameObject* parent) {
    return engine::GameObject::create("skeleton", parent)->addComponent<engine::Skeleton>();
  }

  static engine::Handle<engine::GameObject> MakeAt(engine::GameObject* parent, float x, bool active = true) {
    auto* obj = engine::GameObject::create("item", parent);
    obj->transform().setPosition({x, 0, 0});
    obj->setActive(active);
    return obj;
  }

  // A room of kind Room with `lines` line objects ("Queue_1"...); `wire` sets its scene values inside the same
  // batch, before its created hook runs. The room starts at the next frame.
  template <class Room, class Wire>
  Room* MakeKind(int buildId, SoldierTreeName region, int lines, Wire wire, engine::GameObject* parent = nullptr) {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("Room" + std::to_string(buildId), parent);
    for (int i = 1; i <= lines; ++i)
      engine::GameObject::create("Queue_" + std::to_string(i), obj)->addComponent<QueueForDoPath>();
    auto* room = obj->addComponent<Room>();
    room->buildId = buildId;
    room->roomRegion = region;
    wire(*room, obj);
    return room;
  }

  // A place of kind Place at x under `parent`, hidden as the scene would leave it until its room opens it.
  template <class Place>
  static engine::Handle<Place> MakePlace(engine::GameObject* parent, float x, int id = -1) {
    auto* obj = MakeAt(parent, x).get();
    auto* place = obj->addComponent<Place>();
    place->id = id;
    return place;
  }

  template <class Place>
  static std::vector<bool> Open(const std::vector<engine::Handle<Place>>& places) {
    std::vector<bool> out;
    for (auto& h : places) out.push_back(h->IsUnlock() && h->gameObject()->activeSelf());
    return out;
  }

  EffectMgr* effects = nullptr;
};

}  // namespace kindtests
