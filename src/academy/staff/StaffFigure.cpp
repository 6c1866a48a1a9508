/*
 * Moves and animates a staff figure on behalf of its behaviour tree. SetStand puts it on its post
 * and enables the tree, whose tasks then call SetDestination; while a path is active, onUpdate
 * picks the facing and animation set from the agent's direction. Arrival comes back by two routes:
 * the agent's signal sets _onReached, and the completion handler restores the idle pose before
 * telling the caller.
 */
#include "academy/staff/StaffFigure.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/values/Random.h"

using engine::Vec2;

StaffFigure::~StaffFigure() = default;

void StaffFigure::onStarted() {
  // Only a figure with neither a walk nor an idle name gets the forward set here; one authored
  // name is enough to keep the scene's values.
  if (_currPlayerAnim.anim_walk.empty() && _currPlayerAnim.anim_idle.empty()) _currPlayerAnim = playerAnimForward;
  if (auto* agent = NavAgent()) reached_.c = agent->onDestinationReached.connect(this, [this] { _onReached = true; });
}

void StaffFigure::onDestroyed() { reached_.c.disconnect(); }

void StaffFigure::onUpdate() {
  auto* agent = NavAgent();
  if (!agent || !agent->hasPath()) return;
  Vec2 d = agent->movingDirection();
  // The 0.1 dead band on both axes stops flicker: a direction of (0.05, -1) leaves the facing as
  // it was and selects the forward set.
  if (d.x > 0.1f || d.x < -0.1f) SetFacingScale(d.x < 0 ? 1.f : -1.f);  // the art faces left
  if (d.y > 0.1f || d.y < -0.1f) {
    int want = d.y < 0 ? 1 : -1;  // moving down is toward the viewer
    if (want != _flipY) {
      UseSet(want);
      SetSkeletonAnimation(_currPlayerAnim.anim_walk, true);
    }
  }
}

engine::NavAgent2D* StaffFigure::NavAgent() const { return getComponent<engine::NavAgent2D>(); }

engine::BehaviorTree* StaffFigure::Tree() {
  if (!_behaviorTree.alive()) _behaviorTree = getComponent<engine::BehaviorTree>();
  return _behaviorTree.get();
}

void StaffFigure::EnableTree() {
  auto* tree = Tree();
  if (!tree) {
    engine::Log::error("StaffFigure: " + gameObject()->name() + " has no behaviour tree");
    return;
  }
  tree->enable();
  // Set after the enable: an enable puts the authored values back.
  if (auto* list = tree->variable<std::vector<engine::Handle<engine::GameObject>>>("waypoints");
      list && !patrolPoints.empty())
    *list = patrolPoints;
  if (auto* post = tree->variable<engine::Handle<engine::GameObject>>("standPoint"); post && standPoint.alive())
    *post = standPoint;
}

void StaffFigure::SetStand() {
  if (auto* post = standPoint.get()) {
    Vec2 p = post->transform().position().xy();
    if (auto* agent = NavAgent())
      agent->warp(p);
    else
      transform().setPosition(p);
  }
  EnableTree();
}

void StaffFigure::SetDestination(Vec2 pos, MoveDone callBack) {
  // Cleared before the agent is asked to move, since MyAdminPatrol reads this flag to decide
  // whether the last leg has ended.
  _onReached = false;
  auto* agent = NavAgent();
  if (!agent) {
    engine::Log::error("StaffFigure: " + gameObject()->name() + " has no navigation agent");
    return;
  }
  // The move in progress ends first: its report plays idle, which must not undo the walk below.
  if (agent->hasPath()) agent->stop();
  SetSkeletonAnimation(_currPlayerAnim.anim_walk, true);
  // A handle rather than a bare pointer, because the figure may be gone when the report comes;
  // callBack is still called then.
  engine::Handle<StaffFigure> self(this);
  agent->setDestination(pos, [self, callBack = std::move(callBack)](bool done) {
    if (auto* f = self.get()) {
      f->UseSet(1);
      f->SetFacingScale(1);
      f->SetSkeletonAnimation(f->_currPlayerAnim.anim_idle, true);
    }
    // Called after the reset above, so that a direction set by the callback, as
    // StaffDestinationBase does, is not overwritten by the forward set and scale 1.
    if (callBack) callBack(done);
  });
}

void StaffFigure::SetSkeletonAnimation(std::string_view name, bool loop) {
  // Repeated requests for the same loop would otherwise restart it from its first frame.
  if (name == _tempActionName) return;
  _tempActionName = std::string(name);
  if (auto* body = skeletonAnimation.get()) body->setAnimation(0, name, loop);
}

void StaffFigure::SetSkeletonAnimation(PlayerAnimEnum anim) {
  switch (anim) {
    case PlayerAnimEnum::Walk:
      return SetSkeletonAnimation(_currPlayerAnim.anim_walk, true);
    case PlayerAnimEnum::Beat:
      return PlayBeat();
    default:
      return SetSkeletonAnimation(_currPlayerAnim.anim_idle, true);
  }
}

void StaffFigure::SetAddSkeletonAnimation(std::string_view first, std::string_view second) {
  if (auto* body = skeletonAnimation.get()) {
    body->setAnimation(0, first, false);
    body->addAnimation(0, second, true, 0);
  }
}

void StaffFigure::SetDir(float x, float y, PlayerAnimEnum anim) {
  SetSkeletonFlipX(x);
  // The cast drops the fraction: 1.9 selects the forward set, 0.5 the back set.
  UseSet(int(y) == 1 ? 1 : -1);
  SetSkeletonAnimation(anim);
}

void StaffFigure::SetSkeletonFlipX(float x) {
  int scale = int(x);
  // 2 is a request for a random side, not a scale; 0 to 49 gives -1 and 50 to 99 gives 1.
  if (scale == 2) scale = engine::Random::shared().range(0, 100) < 50 ? -1 : 1;
  SetFacingScale(float(scale));
}

void StaffFigure::UpdateDir() {
  _currPlayerAnim = _flipY == 1 ? playerAnimForward : playerAnimBack;
  SetSkeletonAnimation(_currPlayerAnim.anim_walk, true);
}

void StaffFigure::SetPlayerSpeicalAnim() { SetAddSkeletonAnimation(speicalAnim, _currPlayerAnim.anim_idle); }

void StaffFigure::UseSet(int flipY) {
  _flipY = flipY;
  _currPlayerAnim = flipY == 1 ? playerAnimForward : playerAnimBack;
}

void StaffFigure::SetFacingScale(float x) {
  // The skeleton's own transform is flipped when there is one, so the figure's root keeps its
  // scale; FacingScale must read the same transform.
  auto& t = skeletonAnimation.alive() ? skeletonAnimation->transform() : transform();
  t.setLocalScaleX(x);
}

int StaffFigure::FacingScale() const {
  const auto& t = skeletonAnimation.alive() ? skeletonAnimation->transform() : transform();
  return int(t.localScale().x);
}
