// What teachers and administrators have in common: a figure on the academy map with two animation sets (facing
// the viewer, facing away), a post, a 2D agent to walk on and a behaviour tree that drives it. The tree's tasks
// call the operations here; arrival reaches them through the completion handler and _onReached.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "academy/soldiers/PlayerBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Signal.h"
#include "engine/nav/NavAgent2D.h"
#include "engine/presentation/Skeleton.h"
#include "engine/values/Vector.h"

class StaffFigure : public engine::Component {
 public:
  using MoveDone = std::function<void(bool isMoveDone)>;

  ~StaffFigure() override;

  // Scene values.
  std::string speicalAnim;
  engine::Handle<engine::Skeleton> skeletonAnimation;
  PlayerBase::PlayerAnim _currPlayerAnim, playerAnimForward, playerAnimBack;
  engine::Handle<engine::GameObject> standPoint;
  // The figure's own patrol points; they fill its tree's "waypoints" list and its post the tree's "standPoint",
  // when the tree declares them, each time the tree is enabled.
  std::vector<engine::Handle<engine::GameObject>> patrolPoints;

  bool _onReached = false;
  int _flipY = 1;
  std::string _tempActionName;

  virtual void SetStand();
  // Walks to `pos`; on the agent's report the figure faces the viewer, idles and calls `callBack` with its flag.
  void SetDestination(engine::Vec2 pos, MoveDone callBack);
  // Nothing when `name` is the last one started here; otherwise it starts on track 0.
  void SetSkeletonAnimation(std::string_view name, bool loop);
  void SetSkeletonAnimation(PlayerAnimEnum anim);
  // The first once, then the second looping; _tempActionName stays.
  void SetAddSkeletonAnimation(std::string_view first, std::string_view second);
  // x: facing scale, 2 = either way at random; y 1 = forward set, anything else the back set.
  void SetDir(float x, float y, PlayerAnimEnum anim);
  void SetSkeletonFlipX(float x);
  void UpdateDir();
  bool IsPathComplete() const { return _onReached; }
  void SetPlayerSpeicalAnim();

  int FacingScale() const;
  engine::NavAgent2D* NavAgent() const;
  engine::BehaviorTree* Tree();

 protected:
  // The teaching gesture; each kind has its own condition.
  virtual void PlayBeat() = 0;
  void EnableTree();

  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;

 private:
  void SetFacingScale(float x);
  void UseSet(int flipY);

  // A copy makes its own subscription.
  struct OwnConnection {
    engine::Connection c;
    OwnConnection() = default;
    OwnConnection(const OwnConnection&) {}
    OwnConnection& operator=(const OwnConnection&) { return *this; }
  };

  engine::Handle<engine::BehaviorTree> _behaviorTree;
  OwnConnection reached_;
};
