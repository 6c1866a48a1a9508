// The fight tasks of soldiers, wave monsters and enemy actors: finding a target by its tag, seeking it, judging
// range and rank, attacking, checking whether the target or the enemy base has fallen, wandering, the navigation
// speed, a hit shake and flash, and the stone thrower's aim. The battlefield answers through the battle port;
// without one there is nothing to see and no building to hit.
#include <cmath>
#include <string>
#include <vector>

#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "academy/soldiers/SoldierTasksInternal.h"
#include "engine/kernel/GameObject.h"
#include "engine/nav/Sight.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Random.h"

namespace SoldierTasks::detail {

// The soldier shared through the tree wins; when none is set, the task acts on the PlayerBase of
// its own object. The result is null when neither exists, so callers have to test it.
PlayerBase* PlayerOf(const Shared<SharedSoldierControl>& player, const Task& t) {
  if (auto* s = player.get().get()) return s;
  return t.owner() ? t.owner()->getComponent<PlayerBase>() : nullptr;
}

namespace {

// These tags choose how damage travels: actors take it through their own PlayerBase, buildings
// through the battle port. SoldierControl::ShootArrow spells out the same four tags, so a new kind
// has to be added there as well.
bool IsActor(const std::string& tag) { return tag == "Enemy" || tag == "Player"; }
bool IsBuilding(const std::string& tag) { return tag == "Tower" || tag == "EnemyBase"; }

float Distance(const engine::GameObject& a, const engine::GameObject& b) {
  return engine::Vec3::distance(a.transform().position(), b.transform().position());
}

// One hit routine per attacker: a new attack replaces the last one's, so an attacker hits once per hit frame and
// only its current target.
void SetHitRoutine(PlayerBase& attacker, engine::GameObject& target) {
  attacker.PlayerActionHandle.disconnectAll();
  const std::string tag = target.tag();
  // The routine runs later, when the target may already be destroyed; the handle then yields null
  // and the hit is dropped, where a raw pointer would dangle.
  engine::Handle<engine::GameObject> victim(&target);
  if (IsActor(tag)) {
    attacker.PlayerActionHandle.connect(
        &attacker, [victim](const std::string& e, int group, int lv, const std::vector<engine::AudioClipPtr>& fx) {
          if (auto* o = victim.get())
            if (auto* p = o->getComponent<PlayerBase>()) p->SetPlayerBeHit(e, group, lv, fx);
        });
  } else if (IsBuilding(tag)) {
    attacker.PlayerActionHandle.connect(
        &attacker, [victim](const std::string& e, int group, int lv, const std::vector<engine::AudioClipPtr>&) {
          auto* battle = SoldierServices::Battle();
          if (auto* o = victim.get(); o && battle) battle->HitBuilding(*o, e, group, lv);
        });
  }
}

// Turns the attacker and starts one strike or shot. A close attack leaves its damage to the
// routine connected by SetHitRoutine; a long one hands over the target and connects no routine, as
// an arrow from SoldierControl::ShootArrow brings its own hit callback.
class Attack : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsLongAtt = false;
  Shared<ObjectRef> starget;
  engine::Vec2 _flip{};

  void onStart() override {
    auto* p = PlayerOf(player, *this);
    auto* target = starget.get().get();
    if (!p || !target) return;
    const auto me = p->transform().position();
    const auto at = target->transform().position();
    // Each axis gives 1 when the attacker's coordinate is greater and -1 otherwise, ties included.
    // An attacker at (3, 1) facing a target at (5, 0) gets (-1, 1).
    _flip = {me.x > at.x ? 1.f : -1.f, me.y > at.y ? 1.f : -1.f};
    p->SetPlayerDir2(_flip);
    if (IsLongAtt) {
      p->SetAddSkeletonAnimation(p->_playerAnim->animShoot, p->_playerAnim->anim_idle);
      p->SetTarget(target);
      return;
    }
    p->SetAddSkeletonAnimation(p->GetRandomAtt(), p->_playerAnim->anim_idle);
    SetHitRoutine(*p, *target);
  }
};

// Success means too far away; Failure means within reach, or no attacker. A missing target also
// counts as too far. With a target 3 units away, Rank3 compares with the default 4.5 and fails,
// while a rank other than Rank3 and Rank4 compares with 0.5 and succeeds. The reach is chosen in
// onStart, so a rank change during the run has no effect on it.
class HasOutRange : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<ObjectRef> target;
  Shared<float> distances = 0.5f, longDistances = 4.5f, attDis;

  void onStart() override {
    auto* p = PlayerOf(player, *this);
    const bool ranged = p && (p->Rank() == SoldierRank::Rank3 || p->Rank() == SoldierRank::Rank4);
    attDis = ranged ? longDistances.get() : distances.get();
  }
  TaskStatus onUpdate() override {
    auto* t = target.get().get();
    if (!t) return TaskStatus::Success;
    auto* p = PlayerOf(player, *this);
    if (!p) return TaskStatus::Failure;
    return Distance(*p->gameObject(), *t) > attDis.get() ? TaskStatus::Success : TaskStatus::Failure;
  }
};

class IsCurrBuildOnDestroy : public Task {
 public:
  TaskStatus onUpdate() override {
    auto* battle = SoldierServices::Battle();
    return battle && battle->IsEnemyBaseDown() ? TaskStatus::Success : TaskStatus::Failure;
  }
};

// Succeeds when the soldier's rank is in Ranks, with an extra condition for Rank3: its target must
// also lie beyond Distances. With the default 0.5, a Rank3 soldier 2 units from its target passes
// and one at 0.3 fails. A missing target counts as distance 0 and so fails too.
class IsSelectRank : public Task {
 public:
  Shared<SharedSoldierControl> player;
  std::vector<SoldierRank> Ranks;
  Shared<ObjectRef> Target;
  Shared<float> Distances = 0.5f;

  TaskStatus onUpdate() override {
    auto* p = PlayerOf(player, *this);
    if (!p) return TaskStatus::Failure;
    for (SoldierRank r : Ranks) {
      if (r != p->Rank()) continue;
      if (r != SoldierRank::Rank3) return TaskStatus::Success;
      auto* t = Target.get().get();
      const float d = t ? Distance(*p->gameObject(), *t) : 0;
      return d > Distances.get() ? TaskStatus::Success : TaskStatus::Failure;
    }
    return TaskStatus::Failure;
  }
};

// Judges in onStart and reports in onUpdate, so the answer is as old as the last start. targetDead
// carries over between runs, which is what lets an unknown tag repeat the previous answer.
class IsTargetDead : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<ObjectRef> starget;
  bool targetDead = false;

  void onStart() override {
    auto* t = starget.get().get();
    // A target that is gone has fallen.
    bool fallen = true;
    if (t) {
      const std::string& tag = t->tag();
      if (IsActor(tag)) {
        auto* victim = t->getComponent<PlayerBase>();
        fallen = !victim || victim->IsDead();
      } else if (IsBuilding(tag)) {
        auto* battle = SoldierServices::Battle();
        // A building counts as fallen unless the port says that it stands: no port, or no answer
        // for this object, gives the same result as a destroyed one.
        auto down = battle ? battle->IsBuildingDown(*t) : std::nullopt;
        fallen = !down || *down;
      } else if (tag != "Untagged") {
        return;  // an unknown kind: the last answer stands
      }
    }
    targetDead = fallen;
    // The hit routine goes even when the target still stands; Attack connects a new one at its
    // next close attack.
    if (auto* p = PlayerOf(player, *this)) p->PlayerActionHandle.disconnectAll();
  }
  TaskStatus onUpdate() override {
    if (!targetDead) return TaskStatus::Failure;
    starget = ObjectRef{};
    return TaskStatus::Success;
  }
};

// Picks the first tagged object that passes the sight test, in list order, which need not be the
// nearest. The result is rewritten on each update and is empty on Failure.
class MyCanSeeObject : public Task {
 public:
  Shared<std::string> SharedTargetTag;
  Shared<float> fieldOfViewAngle = 360, viewDistance = 5;
  unsigned objectLayerMask = 0;
  Shared<ObjectRef> returnedObject;

  TaskStatus onUpdate() override {
    _tmpTargets.clear();
    // With no battle port the candidates come from the engine's own tag search, so a target can
    // still be found.
    if (auto* battle = SoldierServices::Battle())
      battle->Tagged(SharedTargetTag.get(), _tmpTargets);
    else
      _tmpTargets = engine::GameObject::findAllWithTag(SharedTargetTag.get());
    // Nothing tagged: no target, whatever was seen before.
    returnedObject = ObjectRef{};
    for (auto* candidate : _tmpTargets)
      if (engine::Sight::canSee(owner(), candidate, viewDistance.get(), fieldOfViewAngle.get(), objectLayerMask)) {
        returnedObject = ObjectRef(candidate);
        break;
      }
    return returnedObject.get().get() ? TaskStatus::Success : TaskStatus::Failure;
  }

 private:
  std::vector<engine::GameObject*> _tmpTargets;
};

// Walks to the target, or to targetPosition when there is no target. onStart gives the first
// order; onUpdate then tests for arrival and orders again when the goal has moved. A target lost
// on the way makes targetPosition the goal from the next update on.
class MySeek : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<ObjectRef> target;
  Shared<engine::Vec3> targetPosition;
  bool isRun = false;

  void onReset() override {
    target = ObjectRef{};
    targetPosition = engine::Vec3{};
  }
  void onStart() override {
    _lastPos = Point();
    if (auto* p = PlayerOf(player, *this)) p->SetDestination(_lastPos.xy(), nullptr, isRun);
  }
  TaskStatus onUpdate() override {
    auto* p = PlayerOf(player, *this);
    if (!p) return TaskStatus::Failure;
    if (p->_onReached) return TaskStatus::Success;
    const auto at = Point();
    const auto d = at - _lastPos;
    // The squared length is compared, so 1e-10 stands for a shift of 0.00001 units. A goal that
    // stands still causes no new SetDestination call on each update.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
      p->SetDestination(at.xy(), nullptr, isRun);
      _lastPos = at;
    }
    return TaskStatus::Running;
  }

 private:
  engine::Vec3 Point() const {
    if (auto* t = target.get().get()) return t->transform().position();
    return targetPosition.get();
  }
  engine::Vec3 _lastPos{};
};

// Strolls around originPos without ever finishing by itself: an update returns Running, or Failure
// when the origin or the soldier is missing. It never returns Success, so a tree can't wait for
// that.
class MyWander : public Task {
 public:
  Shared<float> minWanderDistance = 20, maxWanderDistance = 20, wanderRate = 2, minPauseDuration = 0,
                maxPauseDuration = 0;
  Shared<int> targetRetries = 1;
  Shared<ObjectRef> originPos;
  float wanderRadius = 4;

  void onAwake() override { player_ = engine::Handle<PlayerBase>(OwnPlayer()); }
  void onReset() override {
    minWanderDistance = 20;
    maxWanderDistance = 20;
    wanderRate = 2;
    minPauseDuration = 0;
    maxPauseDuration = 0;
    targetRetries = 1;
  }
  void onStart() override {
    if (!originPos.get().get())
      if (auto* battle = SoldierServices::Battle()) originPos = ObjectRef(battle->WanderPoint());
  }
  TaskStatus onUpdate() override {
    auto* p = player_.get();
    if (!originPos.get().get() || !p) return TaskStatus::Failure;
    // An actor that has not walked yet has arrived nowhere, yet stands still: it may set out.
    auto* agent = p->NavAgent();
    if (!p->_onReached && agent && agent->hasPath()) return TaskStatus::Running;
    if (maxPauseDuration.get() <= 0) {
      TrySetTarget(*p);
      return TaskStatus::Running;
    }
    // A value of -1 marks an arrival not yet timed. The first idle update after a walk stores the
    // time and draws a pause: arriving at 10 with a pause of 2 allows departure from 12 on. If
    // TrySetTarget finds no point, the stored time stays, so the next update tries again without a
    // new pause.
    if (destinationReachTime == -1) {
      destinationReachTime = float(now());
      pauseTime = engine::Random::shared().range(minPauseDuration.get(), maxPauseDuration.get());
    }
    if (now() >= destinationReachTime + pauseTime && TrySetTarget(*p)) destinationReachTime = -1;
    return TaskStatus::Running;
  }

 private:
  PlayerBase* OwnPlayer() const { return owner() ? owner()->getComponent<PlayerBase>() : nullptr; }
  // Tries up to targetRetries headings and orders the first walk that ends within wanderRadius of
  // the origin. The heading accumulates: it begins with the body's up direction, and each try adds
  // a random unit vector times wanderRate, so a higher rate turns it further from where it was.
  bool TrySetTarget(PlayerBase& p) {
    auto* origin = originPos.get().get();
    if (!origin) return false;
    const auto up = p.transform().up();
    engine::Vec3 direction = up;
    for (int i = 0; i < targetRetries.get(); ++i) {
      const auto r = engine::Random::shared().onUnitSphere();
      direction = direction + engine::Vec3{r[0], r[1], r[2]} * wanderRate.get();
      const float len = direction.length();
      // A sum too short to normalise becomes the zero vector, which makes the soldier's own
      // position the point to test.
      const engine::Vec3 unit = len > 1e-5f ? direction / len : engine::Vec3{};
      const auto dest = p.transform().position() +
                        unit * engine::Random::shared().range(minWanderDistance.get(), maxWanderDistance.get());
      // Walk lengths have to suit the radius. From one unit off the origin, a walk of 2 ends at
      // most 3 away and passes a radius of 4; a walk of 20 ends at least 19 away and is refused.
      if (engine::Vec3::distance(origin->transform().position(), dest) < wanderRadius) {
        p.SetDestination(dest.xy(), nullptr, false);
        return true;
      }
    }
    return false;
  }
  engine::Handle<PlayerBase> player_;
  float pauseTime = 0;
  // Starts at 0, not -1, and pauseTime is 0 as well, so the first walk begins without a pause.
  float destinationReachTime = 0;
};

// stoppingDistance is applied whichever way the speed is chosen. With isOutFight the manager's
// speed is used and maxSpeed is ignored; without it, a maxSpeed of 0 or less leaves the agent's
// speed as it is.
class SetAgentNavData : public Task {
 public:
  Shared<SharedSoldierControl> player;
  float maxSpeed = 0, stoppingDistance = 0;
  bool isOutFight = false;

  void onStart() override {
    auto* p = PlayerOf(player, *this);
    auto* agent = p ? p->NavAgent() : nullptr;
    if (!agent) return;
    agent->stoppingDistance = stoppingDistance;
    if (isOutFight) {
      if (auto* mgr = SoldierManager::Instance) agent->maxSpeed = mgr->GetSoliderSpeed();
    } else if (maxSpeed > 0) {
      agent->maxSpeed = maxSpeed;
    }
  }
};

class SetEnemyAtt : public Task {
 public:
  bool isRemotely = false;
  Shared<ObjectRef> target;

  void onStart() override {
    if (!isRemotely || !owner()) return;
    auto* t = target.get().get();
    auto* battle = SoldierServices::Battle();
    if (t && battle && !battle->AimThrower(*owner(), *t)) TaskError(*this, "the object carries no stone thrower");
  }
};

class SetEnemyWanderPos : public Task {};

class SetPlayerDoShank : public Task {
 public:
  float Duration = 0.2f, Strength = 1;

  void onStart() override {
    auto* o = owner();
    if (!o) return;
    // Tweens already on the transform are ended first, so that a second hit within Duration
    // doesn't leave two shakes moving the same object.
    engine::Tweens::killTarget(&o->transform(), true);
    engine::tweenShake(o->transform(), Strength, Duration);
    if (auto* p = o->getComponent<PlayerBase>()) p->PlayBlock();
  }
};

class SetPlayerFlash : public Task {
 public:
  void onAwake() override {
    player_ = engine::Handle<PlayerBase>(owner() ? owner()->getComponent<PlayerBase>() : nullptr);
  }
  void onStart() override {
    if (auto* p = player_.get()) p->SetSkeletonFlash();
  }

 private:
  engine::Handle<PlayerBase> player_;
};

}  // namespace

// The strings are the names under which a task and its fields are registered, and the compiler
// doesn't tie them to the C++ identifiers: renaming a member leaves its string unchanged. Case
// differs between tasks, as in "Target" for IsSelectRank and "target" for HasOutRange. Working
// state such as Attack::_flip and IsTargetDead::targetDead is not listed.
void RegisterBattleTasks() {
  Add<Attack>("Attack", {field("player", &Attack::player), field("IsLongAtt", &Attack::IsLongAtt),
                         field("starget", &Attack::starget)});
  Add<HasOutRange>("HasOutRange",
                   {field("player", &HasOutRange::player), field("target", &HasOutRange::target),
                    field("distances", &HasOutRange::distances), field("longDistances", &HasOutRange::longDistances),
                    field("attDis", &HasOutRange::attDis)});
  Add<IsCurrBuildOnDestroy>("IsCurrBuildOnDestroy", {});
  Add<IsSelectRank>("IsSelectRank",
                    {field("player", &IsSelectRank::player), field("Ranks", &IsSelectRank::Ranks),
                     field("Target", &IsSelectRank::Target), field("Distances", &IsSelectRank::Distances)});
  Add<IsTargetDead>("IsTargetDead", {field("player", &IsTargetDead::player), field("starget", &IsTargetDead::starget)});
  Add<MyCanSeeObject>("MyCanSeeObject", {field("SharedTargetTag", &MyCanSeeObject::SharedTargetTag),
                                         field("fieldOfViewAngle", &MyCanSeeObject::fieldOfViewAngle),
                                         field("viewDistance", &MyCanSeeObject::viewDistance),
                                         field("objectLayerMask", &MyCanSeeObject::objectLayerMask),
                                         field("returnedObject", &MyCanSeeObject::returnedObject)});
  Add<MySeek>("MySeek", {field("player", &MySeek::player), field("target", &MySeek::target),
                         field("targetPosition", &MySeek::targetPosition), field("isRun", &MySeek::isRun)});
  Add<MyWander>(
      "MyWander",
      {field("minWanderDistance", &MyWander::minWanderDistance),
       field("maxWanderDistance", &MyWander::maxWanderDistance), field("wanderRate", &MyWander::wanderRate),
       field("minPauseDuration", &MyWander::minPauseDuration), field("maxPauseDuration", &MyWander::maxPauseDuration),
       field("targetRetries", &MyWander::targetRetries), field("originPos", &MyWander::originPos),
       field("wanderRadius", &MyWander::wanderRadius)});
  Add<SetAgentNavData>("SetAgentNavData",
                       {field("player", &SetAgentNavData::player), field("maxSpeed", &SetAgentNavData::maxSpeed),
                        field("stoppingDistance", &SetAgentNavData::stoppingDistance),
                        field("isOutFight", &SetAgentNavData::isOutFight)});
  Add<SetEnemyAtt>("SetEnemyAtt",
                   {field("isRemotely", &SetEnemyAtt::isRemotely), field("target", &SetEnemyAtt::target)});
  Add<SetEnemyWanderPos>("SetEnemyWanderPos", {});
  Add<SetPlayerDoShank>("SetPlayerDoShank", {field("Duration", &SetPlayerDoShank::Duration),
                                             field("Strength", &SetPlayerDoShank::Strength)});
  Add<SetPlayerFlash>("SetPlayerFlash", {});
}

}  // namespace SoldierTasks::detail
