// The soldier tasks of movement (patrols, walks to a room's or a gate's point, stops), presentation (animations,
// skeletons, seat actions, memes and talk) and tree control (the order, the next tree, leaving the academy).
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/LobbyManager.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "academy/soldiers/SoldierServices.h"
#include "academy/soldiers/SoldierTalkCtr.h"
#include "academy/soldiers/SoldierTasksInternal.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Skeleton.h"
#include "engine/values/Random.h"

namespace SoldierTasks::detail {
namespace {

// Walks the soldier from waypoint to waypoint with a pause at each. It never succeeds: it stays
// Running until the tree ends it, and fails only without a soldier or waypoints. Arrival is polled
// through IsPathComplete, so the task does not put its tree to sleep.
class MyPatrol : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<bool> randomPatrol = false;
  Shared<float> waypointPauseDuration = 0;
  Shared<bool> isRandomPause = false;
  Shared<float> minPauseDuration = 0, maxPauseDuration = 0;
  float pauseTime = 0;
  float destinationReachTime = 0;
  Shared<std::vector<ObjectRef>> waypoints;
  int waypointIndex = 0;
  // -1 until an arrival is noticed; from then on the time at which the pause began.
  double waypointReachedTime = -1;
  bool isRun = false;

  void onAwake() override { player = SharedSoldierControl(OwnSoldier(*this)); }
  void onReset() override {
    randomPatrol = false;
    waypointPauseDuration = 0;
    waypoints = std::vector<ObjectRef>{};
  }
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    const auto& w = waypoints.get();
    if (!s || w.empty()) return;
    const auto pos = s->transform().position();
    // Starts at the nearest waypoint, so a restarted patrol does not walk back to the first. Empty
    // references are skipped, and of two at the same distance the earlier wins.
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < int(w.size()); ++i)
      if (auto* p = w[i].get()) {
        const auto d = p->transform().position() - pos;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (dist < best) best = dist, waypointIndex = i;
      }
    waypointReachedTime = -1;
    WalkTo(*s);
  }
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    const auto& w = waypoints.get();
    if (!s || w.empty()) return TaskStatus::Failure;
    if (!s->IsPathComplete()) return TaskStatus::Running;
    // Stamped once per arrival, with the pause drawn here and then kept; drawing it again on each
    // update would keep moving the end. Arriving at 10.0 with a pause of 1.5, the soldier sets off
    // at 11.5.
    if (waypointReachedTime < 0) {
      waypointReachedTime = now();
      pauseTime = isRandomPause.get() ? engine::Random::shared().range(minPauseDuration.get(), maxPauseDuration.get())
                                      : waypointPauseDuration.get();
    }
    if (now() < waypointReachedTime + pauseTime) return TaskStatus::Running;
    const int n = int(w.size());
    if (randomPatrol.get()) {
      // With a single waypoint the shift below would turn 0 into 1, past the end.
      if (n == 1) {
        waypointIndex = 0;
      } else {
        // Values from the current index up move one higher, so the same waypoint is not chosen
        // twice running: at index 1 of 4, a draw of 0 stays 0, 1 becomes 2 and 2 becomes 3.
        int next = engine::Random::shared().range(0, n - 1);
        waypointIndex = next >= waypointIndex ? next + 1 : next;
      }
    } else {
      waypointIndex = (waypointIndex + 1) % n;
    }
    WalkTo(*s);
    waypointReachedTime = -1;
    return TaskStatus::Running;
  }

 private:
  void WalkTo(SoldierControl& s) {
    const auto& w = waypoints.get();
    // A waypoint that is gone sets no new destination. The old path stays complete, so the patrol
    // waits out one more pause and then moves on to another index.
    if (waypointIndex < 0 || waypointIndex >= int(w.size()) || !w[waypointIndex].get()) return;
    const auto p = w[waypointIndex]->transform().position();
    s.SetDestination({p.x, p.y}, nullptr, isRun);
  }
};

// Holds its branch open: each time the tree is woken, the task sleeps again and stays Running, so
// it does not end by itself.
class LookAhead : public Task {
 public:
  Shared<SharedSoldierControl> player;
  TaskStatus onUpdate() override {
    sleepUntilWoken();
    return TaskStatus::Running;
  }
};

// Drops z, since destinations are flat. A null object gives the origin, which is why both walking
// tasks test their target before calling this.
engine::Vec2 Flat(const engine::GameObject* o) {
  if (!o) return {0, 0};
  const auto p = o->transform().position();
  return {p.x, p.y};
}

// Walks to the fixed point of a region and sleeps until the arrival callback wakes the tree. A
// task before the saved step succeeds without walking; the saved step itself walks again, so a
// reload in the middle of a walk sets out anew.
class SetSoldierDestination : public Task {
 public:
  Shared<SharedSoldierControl> player;
  SoldierTreeName Region = SoldierTreeName::CheckIn;
  bool isMoveDone = false;

  void onStart() override {
    isMoveDone = false;
    failed_ = false;
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    done_ = s->ResumeOf(id()) == StepResume::Done;
    if (done_) return;
    const engine::GameObject* target = nullptr;
    switch (Region) {
      case SoldierTreeName::DressingRoom:
        if (auto* d = DressingRoomManager::instance) target = d->enterPoint.get();
        break;
      case SoldierTreeName::Leave:
        target = PointsManager::PLeave();
        break;
      case SoldierTreeName::CheckIn:
        if (auto* l = LobbyManager::instance) target = l->enterPoints.get();
        break;
      default:
        break;
    }
    if (!target) {
      // Walking to the origin would pass for arriving somewhere: the tree takes its other branch instead.
      TaskError(*this, "no point to walk to for region " + std::string(EnumName(Region)));
      failed_ = true;
      return;
    }
    // Recorded only once a target is known, so a walk that fails leaves the previous step in
    // place.
    s->SetTreeStep(id());
    // The callback carries this walk's number, and onEnd and the next start raise run_, so a late
    // arrival cannot finish another walk: if walk 1 is broken off, run_ becomes 2, the next walk
    // is 3, and a callback with 1 is ignored.
    const int run = ++run_;
    s->SetDestination(
        Flat(target),
        [this, run](bool ok) {
          // Only a finished walk counts; with ok false the flag stays down and the task goes on
          // waiting.
          if (!ok || run != run_) return;
          isMoveDone = true;
          // onUpdate put the tree to sleep, so without this the flag would not be read.
          wakeTree();
        },
        false);
  }
  void onEnd() override { ++run_; }
  // Only the arrival changes the answer: the tree sleeps until then.
  TaskStatus onUpdate() override {
    if (failed_) return TaskStatus::Failure;
    if (done_ || isMoveDone) return TaskStatus::Success;
    sleepUntilWoken();
    return TaskStatus::Running;
  }

 private:
  bool done_ = false;
  bool failed_ = false;
  int run_ = 0;
};

// Walks to an object given by the tree, with the step and run numbers used as in
// SetSoldierDestination. Unlike there, a missing point counts as arrived and the task succeeds.
// With isSetDir the soldier turns to its facility on arrival, after a teleport, and also when the
// task is skipped after a reload.
class SetSoldierDestinationV2 : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<ObjectRef> point;
  bool isRun = false, isTeleport = false, isSetDir = false;
  bool isMoveDone = false;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    if (s->ResumeOf(id()) == StepResume::Done) {
      isMoveDone = true;
      if (isSetDir) s->SetToFacilityDir();
      return;
    }
    s->SetTreeStep(id());
    isMoveDone = false;
    auto* p = point.get().get();
    if (!p) {
      isMoveDone = true;
      return;
    }
    if (isTeleport) {
      // Stopped first, so a walk still under way does not carry the soldier off from its new
      // place.
      if (auto* agent = s->NavAgent()) agent->stop();
      s->transform().setPosition(p->transform().position());
      isMoveDone = true;
      if (isSetDir) s->SetToFacilityDir();
      return;
    }
    const int run = ++run_;
    s->SetDestination(
        Flat(p),
        [this, run, s](bool ok) {
          if (!ok || run != run_) return;
          isMoveDone = true;
          wakeTree();
          if (isSetDir) s->SetToFacilityDir();
        },
        isRun);
  }
  void onEnd() override { ++run_; }
  // Only the arrival changes the answer: the tree sleeps until then.
  TaskStatus onUpdate() override {
    if (isMoveDone) return TaskStatus::Success;
    sleepUntilWoken();
    return TaskStatus::Running;
  }

 private:
  int run_ = 0;
};

class StopDestination : public Task {
 public:
  Shared<SharedSoldierControl> player;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this))
      if (auto* a = s->NavAgent()) a->stop();
  }
};

class SetPlayerAnimation : public Task {
 public:
  Shared<SharedSoldierControl> player;
  PlayerAnimEnum action = PlayerAnimEnum::Idle, action2 = PlayerAnimEnum::Idle;
  bool isLoop = true;
  bool SetFlip = false;
  engine::Vec2 Flip{1, 1};
  void onStart() override {
    auto* s = PlayerOf(player, *this);
    if (!s) return;
    if (SetFlip) s->SetSkeletonDir(Flip);
    if (isLoop)
      s->SetSkeletonAnimation(action, true);
    else
      s->SetSkeletonAnimation(action, action2);
  }
};

class SetSkeletonAnim : public Task {
 public:
  engine::Handle<engine::Skeleton> _skeletonAnim;
  Shared<std::string> AnimAction1, AnimAction2;
  void onStart() override {
    // Looked up on first use and kept, as registration offers no field for it. When the kept
    // skeleton is gone, it is looked up again.
    if (!_skeletonAnim.get() && owner()) _skeletonAnim = owner()->getComponentInChildren<engine::Skeleton>();
    auto* sk = _skeletonAnim.get();
    if (!sk) return TaskError(*this, "the object has no skeletal animation");
    // A single name loops. With two, the first plays once and the queued second loops after it.
    if (AnimAction2.get().empty()) {
      sk->setAnimation(0, AnimAction1.get(), true);
    } else {
      sk->setAnimation(0, AnimAction1.get(), false);
      sk->addAnimation(0, AnimAction2.get(), true);
    }
  }
};

// The value lasts until the next speed change: SoldierManager::SetAllSoldierSpeed writes the
// skeleton speed again after a rune upgrade.
class SetSkeletonTimeScale : public Task {
 public:
  Shared<SharedSoldierControl> player;
  float timeScale = 1;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this)) s->SetSkeletonSpeed(timeScale);
  }
};

// Passes the soldier's action events on to the facility it is appointed to, so that seat and
// soldier act together.
class SetPlayerEvent : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool isActivity = false;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    // Dropped first, so running the task twice does not pass each event on twice.
    conn_.disconnect();
    if (!isActivity) {
      // Clears the whole signal, including handlers connected elsewhere, not only the one made
      // here.
      s->PlayerActionHandle.disconnectAll();
      return;
    }
    // A handle and not the bare pointer, so the handler notices when the soldier is gone. The
    // facility is read at each event, so a change of seat is followed.
    engine::Handle<PlayerBase> soldier(s);
    conn_ = s->PlayerActionHandle.connect(
        life_, [soldier](const std::string& name, int group, int lv, const std::vector<engine::AudioClipPtr>& clips) {
          if (auto* p = soldier.get())
            if (auto* seat = p->AppointFacility.get()) seat->SetFacitlityPlayerSynchAction(name, group, lv, clips);
        });
  }

 private:
  engine::Lifetime life_;  // the handler goes with the task's tree
  engine::Connection conn_;
};

class SetPlayerSaveState : public Task {
 public:
  Shared<SharedSoldierControl> player;
};

class SetPlayerSleep : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsSleep = false;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this)) s->SetSleep(IsSleep);
  }
};

// SuccessProbability is the chance that the meme is shown with its talk, not the outcome of a
// training. When the draw fails, a training result still shows its face without talk, and other
// memes are left out. With 0.3, about three runs in ten show the talk.
class SetMeme : public Task {
 public:
  Shared<SharedSoldierControl> player;
  PlayerMeme Meme = PlayerMeme::None, Talk = PlayerMeme::None;
  float SuccessProbability = 1;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    if (Uniform01() < SuccessProbability)
      s->SetPlayerMeme(Meme, Talk);
    else if (Meme == PlayerMeme::TrainingSuccess || Meme == PlayerMeme::TrainingFail)
      s->SetPlayerMeme(Meme, PlayerMeme::None);
  }
};

class SetSoldierTalk : public Task {
 public:
  std::string Talk;
  // The bubble shows the text as written, untranslated.
  void onStart() override {
    auto* s = OwnSoldier(*this);
    if (!s) return;
    auto* bubble = s->soldierTalkCtr.get();
    auto* ctr = bubble ? bubble->getComponent<SoldierTalkCtr>() : nullptr;
    if (!ctr) return TaskError(*this, "the soldier has no talk bubble");
    ctr->SetData(Talk);
  }
};

class SetSoldierOrder : public Task {
 public:
  Shared<SharedSoldierControl> player;
  int OrderId = 0;
  void onStart() override {
    if (auto* s = OwnSoldier(*this)) s->SetOrderId(OrderId);
  }
};

// Goes through SwitchTree and not SetTreeEnable: the step saved for the old tree would otherwise
// be held against the new tree's task numbers, and tasks with lower numbers would be skipped as
// done.
class SetSoldierTree : public Task {
 public:
  Shared<SharedSoldierControl> player;
  SoldierTreeName treeName = SoldierTreeName::Leave;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this)) s->SwitchTree(treeName);
  }
};

class DestroySoldier : public Task {
 public:
  Shared<SharedSoldierControl> player;
  void onStart() override {
    if (auto* s = PlayerOf(player, *this)) s->DestroySelf();
  }
};

// Joins the rally building's standby forces and waits there, hidden, until a dispatch or a full rank gives the
// soldier another tree. Fails without a battle or once the soldier is out of the lists.
class AddStandbyList : public Task {
 public:
  Shared<SharedSoldierControl> player;
  void onStart() override {
    joined_ = false;
    auto* s = SoldierOf(player, *this);
    auto* battle = SoldierServices::Battle();
    if (!s || !battle) return;
    battle->AddForces(*s);
    joined_ = true;
  }
  TaskStatus onUpdate() override {
    // Asked on each update with no sleep, as this task sets up nothing that would wake the tree
    // when the soldier leaves the lists.
    auto* battle = SoldierServices::Battle();
    if (!joined_ || !battle || !battle->IsStandingBy(SoldierOf(player, *this))) return TaskStatus::Failure;
    return TaskStatus::Running;
  }

 private:
  bool joined_ = false;
};

// Succeeds when the rally building would take the soldier into its standby forces.
class CanStandBy : public Task {
 public:
  Shared<SharedSoldierControl> player;
  // Only asks: nothing is reserved here, and AddStandbyList does the joining.
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    auto* battle = SoldierServices::Battle();
    return s && battle && battle->CanStandBy(*s) ? TaskStatus::Success : TaskStatus::Failure;
  }
};

}  // namespace

// Ties the task and field names a tree can use to the classes above, so renaming a string here
// cuts off the trees that use it. A member without a field entry cannot be set from a tree;
// isMoveDone and pauseTime are such run-time state.
void RegisterMoveTasks() {
  Add<AddStandbyList>("AddStandbyList", {field("player", &AddStandbyList::player)});
  Add<CanStandBy>("CanStandBy", {field("player", &CanStandBy::player)});
  Add<MyPatrol>(
      "MyPatrol",
      {field("randomPatrol", &MyPatrol::randomPatrol), field("waypointPauseDuration", &MyPatrol::waypointPauseDuration),
       field("isRandomPause", &MyPatrol::isRandomPause), field("minPauseDuration", &MyPatrol::minPauseDuration),
       field("maxPauseDuration", &MyPatrol::maxPauseDuration), field("waypoints", &MyPatrol::waypoints),
       field("isRun", &MyPatrol::isRun)});
  Add<LookAhead>("LookAhead", {});
  Add<SetSoldierDestination>("SetSoldierDestination", {field("player", &SetSoldierDestination::player),
                                                       field("Region", &SetSoldierDestination::Region)});
  using V2 = SetSoldierDestinationV2;
  Add<V2>("SetSoldierDestinationV2",
          {field("player", &V2::player), field("point", &V2::point), field("isRun", &V2::isRun),
           field("isTeleport", &V2::isTeleport), field("isSetDir", &V2::isSetDir)});
  Add<StopDestination>("StopDestination", {field("player", &StopDestination::player)});
  Add<SetPlayerAnimation>("SetPlayerAnimation",
                          {field("player", &SetPlayerAnimation::player), field("action", &SetPlayerAnimation::action),
                           field("action2", &SetPlayerAnimation::action2), field("isLoop", &SetPlayerAnimation::isLoop),
                           field("SetFlip", &SetPlayerAnimation::SetFlip), field("Flip", &SetPlayerAnimation::Flip)});
  Add<SetSkeletonAnim>("SetSkeletonAnim", {field("AnimAction1", &SetSkeletonAnim::AnimAction1),
                                           field("AnimAction2", &SetSkeletonAnim::AnimAction2)});
  Add<SetSkeletonTimeScale>("SetSkeletonTimeScale", {field("timeScale", &SetSkeletonTimeScale::timeScale)});
  Add<SetPlayerEvent>("SetPlayerEvent",
                      {field("player", &SetPlayerEvent::player), field("isActivity", &SetPlayerEvent::isActivity)});
  Add<SetPlayerSaveState>("SetPlayerSaveState", {});
  Add<SetPlayerSleep>("SetPlayerSleep",
                      {field("player", &SetPlayerSleep::player), field("IsSleep", &SetPlayerSleep::IsSleep)});
  Add<SetMeme>("SetMeme", {field("player", &SetMeme::player), field("Meme", &SetMeme::Meme),
                           field("Talk", &SetMeme::Talk), field("SuccessProbability", &SetMeme::SuccessProbability)});
  Add<SetSoldierTalk>("SetSoldierTalk", {field("Talk", &SetSoldierTalk::Talk)});
  Add<SetSoldierOrder>("SetSoldierOrder", {field("OrderId", &SetSoldierOrder::OrderId)});
  Add<SetSoldierTree>("SetSoldierTree",
                      {field("player", &SetSoldierTree::player), field("treeName", &SetSoldierTree::treeName)});
  Add<DestroySoldier>("DestroySoldier", {field("player", &DestroySoldier::player)});
}

}  // namespace SoldierTasks::detail
