// The soldier tasks of lines and places: joining a room's line and being served at its desk, taking a seat, a bed or
// an advancement place, the service timers, payment, and what a lesson, an advancement or a change of dress leaves.
#include <exception>
#include <iterator>
#include <string>

#include "academy/build/BuildMgr.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "academy/rooms/QueueForDoPath.h"
#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierTasksInternal.h"
#include "core/effects/EffectMgr.h"
#include "core/effects/GameSceneMgr.h"
#include "core/services/GuideServices.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Time.h"
#include "engine/store/Prefs.h"
#include "engine/values/Random.h"

namespace SoldierTasks::detail {
namespace {

// Regions where the wait ends in a place inside the room, not in a timed service at a desk.
// AddSoldierToQueue uses this twice: to choose how to join the line, and in Serve to release the
// soldier as soon as the room has a place. CheckIn, DressingRoom and GoDorm answer false because
// they have branches of their own.
bool IsSeatRegion(SoldierTreeName r) {
  switch (r) {
    case SoldierTreeName::S1Room1:
    case SoldierTreeName::S1Room2:
    case SoldierTreeName::S1Room3:
    case SoldierTreeName::S1Room4:
    case SoldierTreeName::S1Room5:
    case SoldierTreeName::S1Room6:
    case SoldierTreeName::S1Room7:
    case SoldierTreeName::S1Room8:
    case SoldierTreeName::S1Advanced:
    case SoldierTreeName::Battlefield:
    case SoldierTreeName::DiningRoom:
    case SoldierTreeName::S1Advanced2:
      return true;
    default:
      return false;
  }
}

// The random roll only decides the second meme: a value below 0.2 passes QueueFail, anything else
// passes None.
void Complain(SoldierControl& s) {
  s.SetPlayerMeme(PlayerMeme::QueueFail,
                  engine::Random::shared().value() < 0.2f ? PlayerMeme::QueueFail : PlayerMeme::None);
}

// Service takes 2 when training is sped up, whatever guideRule says. The guide soldier's short
// service needs guideRule, which the check-in and dressing desks pass as true and the dorm desk as
// false.
float DeskTime(RoomBase& room, int group, bool guideRule, const SoldierControl& s) {
  if ((guideRule && s.IsGuideSoldier) || BuildMgr::IsSpeedUpTraning) return 2;
  return room.GetCheckInTime(group);
}

// Takes a soldier through one line. onStart joins the line according to the resume state, onUpdate
// waits for the front or for patience to run out, Serve applies the region's conditions, and
// TimerStep counts the service and takes the soldier out of the line. The line itself is held by
// the soldier in CurrQueuePath and the elapsed time in its Timer, not in this task.
class AddSoldierToQueue : public Task {
 public:
  SoldierTreeName Region = SoldierTreeName::CheckIn;
  Shared<SharedSoldierControl> player;
  Shared<ObjectRef> backPoint;
  Shared<SharedRoomBase> roomManager;
  float timerMax = 0;
  bool _isShowProgress = false;
  bool isSetTime = false;
  bool IsDir = false;
  engine::Vec2 FlipXY{0, 0};

  void onAwake() override { player = SharedSoldierControl(OwnSoldier(*this)); }

  void onStart() override {
    _isShowProgress = false;
    dirDone_ = false;
    failed_ = false;
    auto* s = SoldierOf(player, *this);
    if (!s) return Fail("runs on no soldier");
    resume_ = s->ResumeOf(id());
    // New and Inside both join the line, Inside as a load. A step that is already Done joins
    // nothing and only needs its room, so that onUpdate can report Success.
    if (resume_ != StepResume::Done) {
      isSetTime = false;
      s->ResetWaitQueueTime();
      const bool isLoad = resume_ == StepResume::Inside;
      if (Region == SoldierTreeName::GoDorm) {
        // The dorm desk is looked up here and replaces whatever roomManager held.
        roomManager = SharedRoomBase(DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckControl() : nullptr);
        if (auto* desk = roomManager.get().get()) desk->EnqueueGuest(s, resume_ == StepResume::New, isLoad);
      } else if (auto* room = Room()) {
        if (IsSeatRegion(Region)) {
          room->EnqueueGuest(s, false, isLoad);
        } else if (Region == SoldierTreeName::CheckIn || Region == SoldierTreeName::DressingRoom) {
          // A loaded soldier goes back in with its saved queueIndex; a new one joins through the
          // shorter overload.
          if (isLoad)
            room->EnqueueGuest(s, s->sBean.queueIndex, false, true);
          else
            room->EnqueueGuest(s, true, false);
          // The dressing line publishes its back point for later tasks, which is possible only
          // once the join has set CurrQueuePath.
          if (Region == SoldierTreeName::DressingRoom)
            if (auto* q = s->CurrQueuePath.get()) backPoint = q->transBackPoint;
        }
      }
      // resume_ was read before this write, and onUpdate works from that stored copy, not from a
      // fresh question to the soldier.
      s->SetTreeStep(id());
      // A room without lines, or a region that joins nothing, must not pass for a service.
      if (!failed_ && roomManager.get().get() && !s->CurrQueuePath.get())
        Fail("joined no line of region " + std::string(EnumName(Region)));
    } else if (Region == SoldierTreeName::GoDorm) {
      // A finished dorm step finds its desk again by the building saved with the soldier.
      roomManager = SharedRoomBase(
          DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckControl(s->sBean.buildId) : nullptr);
    }
    // If an earlier step already failed, this adds no second message, because Fail reports only
    // the first one.
    if (!roomManager.get().get()) Fail("has no room for region " + std::string(EnumName(Region)));
  }

  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    // This test stands before the Done test, so a finished step whose room cannot be found fails
    // instead of succeeding.
    if (failed_ || !s || !roomManager.get().get()) return TaskStatus::Failure;
    if (resume_ == StepResume::Done) return TaskStatus::Success;
    if (s->isQueueFull) {
      Complain(*s);
      return TaskStatus::Failure;
    }
    auto* queue = s->CurrQueuePath.get();
    // onStart fails a join that gave no line, so an empty handle here means the line was lost
    // after joining. That ends the wait as a success.
    if (!queue) return TaskStatus::Success;
    if (s->isQueueReached) return Serve(*s, *queue);
    if (!s->isAngerCuntDown && s->_waitQueueTime > 0) {
      // Walking to the tail with patience left: nothing changes the answer but a write of the line state or
      // the going of the soldier, its line or a room, each of which fires the watch.
      engine::Handle<engine::BehaviorTree> tree(&this->tree());
      // The watch holds a handle to the tree, not a pointer to this task, so a call that comes
      // after the tree is gone does nothing.
      s->WatchQueue([tree] {
        if (auto* t = tree.get()) t->wake();
      });
      sleepUntilWoken();
      return TaskStatus::Running;
    }
    // While IsWaitQueue is true the soldier keeps waiting. Once it turns false the soldier leaves
    // the line first, then complains, and the task fails.
    if (!s->IsWaitQueue()) return TaskStatus::Running;
    queue->RemoveItem(s);
    Complain(*s);
    return TaskStatus::Failure;
  }

 private:
  RoomBase* Room() {
    auto* room = roomManager.get().get();
    if (room && IsStandIn(room)) {
      Fail("the room of region " + std::string(EnumName(Region)) + " (building " + std::to_string(room->buildId) +
           ") has no kind in the scene yet");
      return nullptr;
    }
    return room;
  }
  void Fail(const std::string& what) {
    if (!failed_) TaskError(*this, what);
    failed_ = true;
  }

  // Runs on every update while the soldier stands at the front. isSetTime splits the desk regions
  // into two phases: waiting for leave to start, then counting time.
  TaskStatus Serve(SoldierControl& s, QueueForDoPath& queue) {
    auto* room = roomManager.get().get();
    // The turn happens at most once per start, so later updates do not restart the Idle pose.
    if (IsDir && !dirDone_) s.SetPlayerDir(FlipXY, PlayerAnimEnum::Idle);
    dirDone_ = true;
    const int group = queue.QueueGroup();
    switch (Region) {
      case SoldierTreeName::CheckIn:
        if (!isSetTime) {
          auto* dress = DressingRoomManager::instance;
          if (!dress) {
            Fail("no dressing room in the scene");
            return TaskStatus::Failure;
          }
          // Check-in depends on space in the dressing room, not in its own room. While that is
          // full the soldier stays at the desk, the line shows the full meme, and no time is
          // counted.
          if (!dress->HasEmptyPlace()) {
            queue.SetRoomFullMeme(true);
            return TaskStatus::Running;
          }
          // Setting this first makes the lines below run once per service, so the soldier is
          // counted a single time and the guide gets one MoveDone. SetInDressingCount with isAdd
          // false is what takes the count down again.
          isSetTime = true;
          timerMax = DeskTime(*room, group, true, s);
          DressingRoomManager::InDressingTreeCount += 1;
          GuideServices::SendEvent("MoveDone");
          return TaskStatus::Running;
        }
        queue.SetRoomFullMeme(false);
        return TimerStep(s, queue, *room);
      case SoldierTreeName::DressingRoom:
        // The dressing desk asks for no free place, and its timer starts counting in this same
        // update, whereas check-in starts on the next one.
        if (!isSetTime) {
          isSetTime = true;
          timerMax = DeskTime(*room, group, true, s);
          GuideServices::SendEvent("MoveDressDone");
        }
        return TimerStep(s, queue, *room);
      case SoldierTreeName::GoDorm:
        if (!isSetTime) {
          // The dorm desk waits for a place in the room it serves and, unlike the other two desks,
          // sends no guide event.
          if (room->HasEmptyPlace()) {
            isSetTime = true;
            timerMax = DeskTime(*room, group, false, s);
          } else {
            queue.SetRoomFullMeme(true);
          }
          return TaskStatus::Running;
        }
        queue.SetRoomFullMeme(false);
        return TimerStep(s, queue, *room);
      default:
        if (!IsSeatRegion(Region)) return TaskStatus::Running;
        // This only checks for a place; it does not claim one. The seat is marked as used later,
        // by AllocFacility or AllocAdvanced through SetUse.
        if (!room->HasEmptyPlace()) return TaskStatus::Running;
        // The battlefield is told of the soldier before it leaves the line.
        if (Region == SoldierTreeName::Battlefield) room->SetPlayer(&s);
        queue.RemoveItem(&s);
        return TaskStatus::Success;
    }
  }

  // Adds one frame to the soldier's Timer and shows it on the progress bar of this line's index.
  // Returns Running until Timer reaches timerMax, then hides the bar and removes the soldier from
  // the line.
  TaskStatus TimerStep(SoldierControl& s, QueueForDoPath& queue, RoomBase& room) {
    const int index = queue.GetQueueIndex();
    room.SetActivityProgress(index, true);
    _isShowProgress = true;
    // Outside a guide, time always runs and a speed-up shortens it. During a guide, time runs only
    // while progress is not paused, and timerMax is not shortened here.
    if (!GuideServices::IsRunGuide()) {
      if (BuildMgr::IsSpeedUpTraning) {
        timerMax = 2;
        // Keeps the bar where it was when a speed-up begins mid-service. With Timer at 6 of 8 and
        // a fill of 0.75, Timer becomes 1.5 of 2. Having dropped to 2 or less, it is not rescaled
        // on the next update.
        if (s.Timer > 2) s.Timer = room.GetProgressFillAmount(index) * 2;
      }
      s.Timer += engine::Time::deltaTime();
    } else if (!GuideServices::IsPauseProgress()) {
      s.Timer += engine::Time::deltaTime();
    }
    room.SetProgress(index, s.Timer, timerMax);
    if (s.Timer < timerMax) return TaskStatus::Running;
    room.SetActivityProgress(index, false);
    _isShowProgress = false;
    queue.RemoveItem(&s);
    if (Region == SoldierTreeName::DressingRoom) GuideServices::SendEvent("EndDress");
    return TaskStatus::Success;
  }

  StepResume resume_ = StepResume::New;
  bool dirDone_ = false;
  bool failed_ = false;
};

// Kinds that have no seats answer with NotImplementedError; a tree asking them is a tree fault, not a crash.
template <class F>
RoomItemBase* AskSeat(const Task& t, RoomBase& room, F&& ask) {
  if (IsStandIn(&room)) {
    TaskError(t, "the room of building " + std::to_string(room.buildId) + " has no kind in the scene yet");
    return nullptr;
  }
  try {
    return ask();
  } catch (const NotImplementedError& e) {
    TaskError(t, std::string("the room has no seats: ") + e.what());
    return nullptr;
  }
}

void PublishPoint(Shared<ObjectRef>& out, const ObjectRef& point) { out = point; }

// Finds the seat or bed and publishes its three points for later movement tasks. Normally it also
// claims the place for the soldier. With IsUnalloc it only looks up the bed to publish the points;
// clearing it is left to CleanSoldierFacility.
class AllocFacility : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsDormBed = false;
  bool IsUnalloc = false;
  Shared<SharedRoomBase> roomManager;
  Shared<ObjectRef> rowRallyp, enterOutP, standP;
  bool _isError = false;

  void onStart() override {
    _isError = false;
    auto* s = SoldierOf(player, *this);
    auto* room = roomManager.get().get();
    if (!s || !room) {
      TaskError(*this, s ? "has no room" : "runs on no soldier");
      _isError = true;
      return;
    }
    RoomItemBase* item = nullptr;
    if (IsUnalloc) {
      // The bed the soldier already holds is preferred; the saved ids are used only when that
      // handle is empty.
      item = s->AppointBedFacility.get();
      if (!item)
        item = AskSeat(*this, *room, [&] { return room->GetRoom(s->sBean.bedFacilityId, s->sBean.dormBuildId); });
    } else {
      const auto& b = s->sBean;
      item = AskSeat(*this, *room, [&] {
        // A finished step gets the same seat back through its saved ids. Otherwise the room picks
        // one, so asking without the ids on a resume could move the soldier.
        return s->ResumeOf(id()) == StepResume::Done ? room->GetRoom(b.roomFacilityId, b.buildId) : room->GetRoom();
      });
      if (!item) {
        engine::Log::error("roomManager=" + room->gameObject()->name() + "  playerName=" + s->gameObject()->name() +
                           "   treeStep=" + std::to_string(b.treeStep) + "   Tree=" + tree().treeName());
        engine::Log::error("roomFacilityId=" + std::to_string(b.roomFacilityId) +
                           "   buildId=" + std::to_string(b.buildId));
        _isError = true;
        return;
      }
      // The seat is marked as used whether it was newly picked or found again by its ids.
      item->SetUse(true);
      if (IsDormBed)
        s->SetBedFacility(item);
      else
        s->SetFacility(item);
    }
    // Only the IsUnalloc path can arrive here without an item, since the other path has already
    // returned.
    if (!item) {
      _isError = true;
      return;
    }
    PublishPoint(rowRallyp, item->trainingData.rowRallyPoint);
    PublishPoint(enterOutP, item->trainingData.enterOutPoint);
    PublishPoint(standP, item->trainingData.standPoint);
  }
  TaskStatus onUpdate() override { return _isError ? TaskStatus::Failure : TaskStatus::Success; }
};

// Gives the soldier a place in the advancement hall and publishes its stand point. Unlike
// AllocFacility it records the tree step itself.
class AllocAdvanced : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> roomBase;
  Shared<ObjectRef> point;

  void onStart() override {
    seated_ = false;
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    // Read before SetTreeStep, so the answer reflects the step saved earlier and not the one
    // written on the next line.
    const bool done = s->ResumeOf(id()) == StepResume::Done;
    s->SetTreeStep(id());
    auto* room = roomBase.get().get();
    if (!room) {
      TaskError(*this, "has no room");
      return;
    }
    const auto& b = s->sBean;
    auto* seat =
        AskSeat(*this, *room, [&] { return done ? room->GetRoom(b.roomFacilityId, b.buildId) : room->GetRoom(); });
    if (!seat) {
      TaskError(*this, "found no free seat in building " + std::to_string(room->buildId));
      return;
    }
    s->SetFacility(seat);
    seat->SetUse(true);
    point = seat->trainingData.standPoint;
    seated_ = true;
  }
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    // Having a seat is not enough: a trainState of 1, the mark of a failed lesson or advancement,
    // sends the tree down its failure branch.
    return seated_ && s && s->sBean.trainState != 1 ? TaskStatus::Success : TaskStatus::Failure;
  }

 private:
  bool seated_ = false;
};

// Runs the time spent on a seat or bed already assigned to the soldier. The item decides when the
// use is over; this task passes it the soldier's Timer and closes the progress display at the end.
class SoldierUseFacilityTimer : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsBed = false;
  // Taken once in onStart. If the item goes away during use, the handle reads empty and onUpdate
  // fails.
  engine::Handle<RoomItemBase> _item;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    resume_ = s->ResumeOf(id());
    _item = IsBed ? s->AppointBedFacility.get() : s->AppointFacility.get();
    // A new stay in bed starts from zero, while a resumed one keeps the time already spent.
    if (IsBed && resume_ == StepResume::New) s->Timer = 0;
    s->SetTreeStep(id());
    if (resume_ == StepResume::Done) return;
    if (!_item.get()) {
      TaskError(*this, IsBed ? "the soldier holds no bed" : "the soldier holds no seat");
      return;
    }
    // About one use in ten shows the training meme.
    if (Uniform01() < 0.1f) s->SetPlayerMeme(PlayerMeme::Training, PlayerMeme::Training);
    _item->SetProgress(true);
  }
  TaskStatus onUpdate() override {
    if (resume_ == StepResume::Done) return TaskStatus::Success;
    auto* s = SoldierOf(player, *this);
    auto* item = _item.get();
    if (!s || !item) return TaskStatus::Failure;
    if (!item->SetFacilityProgress(s->Timer)) return TaskStatus::Running;
    // Timer is shared with the desk services of AddSoldierToQueue, so it is cleared before another
    // task counts with it.
    s->Timer = 0;
    item->SetProgress(false);
    return TaskStatus::Success;
  }

 private:
  StepResume resume_ = StepResume::New;
};

// Pays for a service once. Only a New step moves money; a resumed step, Inside or Done, succeeds
// without paying again.
class Payment : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> roomBase;

  void onStart() override {
    unpaid_ = false;
    auto* s = SoldierOf(player, *this);
    if (!s || s->ResumeOf(id()) != StepResume::New) return;
    s->SetTreeStep(id());
    auto* room = roomBase.get().get();
    if (!room) {
      TaskError(*this, "has no room: nothing is paid");
      // Only a missing room makes the task fail; with no soldier it succeeds and pays nothing.
      unpaid_ = true;
      return;
    }
    // Read once so that the gold, the running total and the effect agree: an income of 50 adds 50
    // to both sums and shows 50.
    const double income = room->GetBuildInCome();
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + income);
    GameSceneMgr::TotalPayIncome += income;
    s->PlayPayment();
    if (auto* fx = EffectMgr::Instance) fx->ShowPayment(income, s->transform().position(), false);
  }
  // A service nobody could pay for is no service: the tree takes its other branch.
  TaskStatus onUpdate() override { return unpaid_ ? TaskStatus::Failure : TaskStatus::Success; }

 private:
  bool unpaid_ = false;
};

// Enters the soldier in the hall's ceremony and publishes how long it should wait for its turn.
// Errors are reported, but this class does not turn them into a Failure status.
class ActivityAdvanced : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> roomBase;
  Shared<float> waitTime;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s || s->ResumeOf(id()) == StepResume::Done) return;
    s->SetTreeStep(id());
    auto* room = roomBase.get().get();
    if (!room || IsStandIn(room)) {
      TaskError(*this, "has no advancement hall");
      return;
    }
    try {
      room->SetPlayer(s);
      room->ActivityAdvanced();
      // Staggers the soldiers by their place in the hall: index 0 waits 0, index 2 waits 1.5.
      // SetPlayer has to come first so that the soldier can have an index. If the room throws,
      // waitTime keeps its old value.
      waitTime = float(room->GetPlayerIndex(s)) * 0.75f;
    } catch (const NotImplementedError& e) {
      TaskError(*this, std::string("the room holds no ceremony: ") + e.what());
    }
  }
};

// Decides whether an advancement succeeds. onStart draws the target rank and its odds; onUpdate
// waits for the soldier's AdvancedState to reach 2, then rolls once and stores the outcome in
// trainState, where IsSuccessTrain and AllocAdvanced read it.
class SetSoldierAdvanced : public Task {
 public:
  static constexpr const char* FirstAdvanceKey = "FirstAdvanceSoldier";
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> RoomBase;
  float _odds = 0;
  int _rank = 0;

  void onStart() override {
    _odds = 0;
    _rank = 0;
    auto* room = RoomBase.get().get();
    if (room) {
      auto odds = DatasManager::AdvanceRate(room->buildId);
      if (!odds.empty()) {
        auto it = odds.begin();
        // The entry is drawn by position, so its percentage does not affect which rank is picked,
        // only the later roll. From {"3": 40, "5": 10}, position 1 gives rank 5 with odds of 10.
        std::advance(it, engine::Random::shared().range(0, int(odds.size())));
        // std::stoi throws when the text does not start with a number or is out of range; _rank
        // then stays 0.
        try {
          _rank = std::stoi(it->first);
        } catch (const std::exception&) {
          TaskError(*this, "soldier type \"" + it->first + "\" of the advancement odds is no number");
        }
        _odds = float(it->second);
      }
    } else {
      TaskError(*this, "has no advancement hall");
    }
    auto& prefs = engine::Prefs::current();
    // The first advancement recorded in these prefs gets odds of 100, keeping the rank drawn
    // above. The key is saved at once, before the outcome is known, so the next start uses the
    // normal odds.
    if (prefs.getInt(FirstAdvanceKey, 0) == 0) {
      _odds = 100;
      prefs.setInt(FirstAdvanceKey, 1);
      prefs.save();
    }
  }
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return TaskStatus::Failure;
    // A settled outcome is returned without another roll: 0 is success and a positive value is
    // failure. Only a negative trainState is still open.
    if (s->sBean.trainState == 0) return TaskStatus::Success;
    if (s->sBean.trainState > 0) return TaskStatus::Failure;
    if (s->AdvancedState != 2) return TaskStatus::Running;
    // The state is reset and the seat given up before the roll, so both outcomes leave the place
    // free.
    s->AdvancedState = 0;
    s->ClearFacility();
    // Odds are percentages. With _odds at 40, a draw of 0.35 gives 35 and succeeds, while 0.5
    // gives 50 and fails.
    if (_odds >= 100 * Uniform01()) {
      ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, _rank);
      s->SetPlayerRank(SoldierRank(_rank));
      s->ShowEffYan();
      // Replaces the 0 set above, so AdvancedState ends at 10 after a success and at 0 after a
      // failure.
      s->AdvancedState = 10;
      s->sBean.trainState = 0;
      return TaskStatus::Success;
    }
    s->sBean.trainState = 1;
    s->ShowEffFailYan();
    if (Uniform01() < 0.2f) s->SetPlayerMeme(PlayerMeme::AdvanceFail, PlayerMeme::AdvanceFail);
    return TaskStatus::Failure;
  }
};

// Applies a rank to the soldier, once per step: a finished step is skipped, so experience is not
// added twice on a resume.
class ChangeDress : public Task {
 public:
  Shared<SharedSoldierControl> player;
  SoldierRank rank = SoldierRank::Rank0;
  std::string playerSkin;
  bool ShowChangeEff = true;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s || s->ResumeOf(id()) == StepResume::Done) return;
    s->SetTreeStep(id());
    s->SetPlayerRank(rank);
    // Rank 0 still changes the soldier but brings no notification and no experience.
    if (int(rank) > 0) {
      ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, int(rank));
      s->AddSoldierExp();
    }
    if (ShowChangeEff) s->ShowEffYan();
  }
};

// Ends the soldier's hold on its bed or its seat, never both in one run. A finished step is
// skipped, so a place taken since then is not cleared.
class CleanSoldierFacility : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsDormBed = false;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s || s->ResumeOf(id()) == StepResume::Done) return;
    s->SetTreeStep(id());
    if (IsDormBed)
      s->ClearBedFacility();
    else
      s->ClearFacility();
  }
};

class SetInDressingCount : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool isAdd = false;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this)) s->SetTreeStep(id());
    // The count is shared by all soldiers and changes on every start, even when no soldier is
    // found or the step was already done. Each raise, here or at the check-in desk, therefore
    // needs one matching run with isAdd false.
    DressingRoomManager::InDressingTreeCount += isAdd ? 1 : -1;
  }
};

class SetFacilityState : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsLoop = false;
  bool IsActivate = true;
  bool IsAddAnim = false;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (auto* seat = s ? s->AppointFacility.get() : nullptr) seat->SetFacilityAnimation(IsActivate, IsAddAnim, s);
    // With IsLoop the task alternates between starts: from true it sends true, false, true. The
    // flip is stored in the field itself and happens even when there was no seat to animate.
    if (IsLoop) IsActivate = !IsActivate;
  }
};

class SetBedActivate : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsActivate = false;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    if (auto* bed = s->AppointBedFacility.get()) bed->SetBedActivate(IsActivate);
    // The saved flag follows IsActivate even when the soldier holds no bed at the moment.
    s->sBean.useBed = IsActivate;
  }
};

// A flag shared by all trees that lets one user in at a time. Without IsRelease the task claims
// it, or fails if it is taken; with IsRelease it clears the flag and succeeds. Each successful
// claim needs a later release, or all further claims fail.
class IsUseDrinkBuild : public Task {
 public:
  bool IsRelease = false;
  void onStart() override {
    if (IsRelease) BuildMgr::IsUseDrinkBuild = false;
  }
  TaskStatus onUpdate() override {
    if (IsRelease) return TaskStatus::Success;
    if (BuildMgr::IsUseDrinkBuild) return TaskStatus::Failure;
    BuildMgr::IsUseDrinkBuild = true;
    return TaskStatus::Success;
  }
};

class QueueTimer : public Task {
 public:
  SoldierTreeName Region = SoldierTreeName::CheckIn;
  float timer = 0, timerMax = 0;
};

}  // namespace

// Binds task and field names to the classes above. Run state such as isSetTime and _isShowProgress
// is not offered as a field. Names are matched as written here: SetSoldierAdvanced uses
// "RoomBase", while Payment and the other advancement tasks use "roomBase".
void RegisterQueueTasks() {
  using A = AddSoldierToQueue;
  Add<A>("AddSoldierToQueue",
         {field("Region", &A::Region), field("player", &A::player), field("backPoint", &A::backPoint),
          field("roomManager", &A::roomManager), field("timerMax", &A::timerMax), field("IsDir", &A::IsDir),
          field("FlipXY", &A::FlipXY)});
  Add<AllocFacility>("AllocFacility",
                     {field("player", &AllocFacility::player), field("IsDormBed", &AllocFacility::IsDormBed),
                      field("IsUnalloc", &AllocFacility::IsUnalloc), field("roomManager", &AllocFacility::roomManager),
                      field("rowRallyp", &AllocFacility::rowRallyp), field("enterOutP", &AllocFacility::enterOutP),
                      field("standP", &AllocFacility::standP)});
  Add<AllocAdvanced>("AllocAdvanced",
                     {field("player", &AllocAdvanced::player), field("roomBase", &AllocAdvanced::roomBase),
                      field("point", &AllocAdvanced::point)});
  Add<SoldierUseFacilityTimer>("SoldierUseFacilityTimer", {field("player", &SoldierUseFacilityTimer::player),
                                                           field("IsBed", &SoldierUseFacilityTimer::IsBed)});
  Add<Payment>("Payment", {field("player", &Payment::player), field("roomBase", &Payment::roomBase)});
  Add<ActivityAdvanced>("ActivityAdvanced",
                        {field("player", &ActivityAdvanced::player), field("roomBase", &ActivityAdvanced::roomBase),
                         field("waitTime", &ActivityAdvanced::waitTime)});
  Add<SetSoldierAdvanced>("SetSoldierAdvanced", {field("player", &SetSoldierAdvanced::player),
                                                 field("RoomBase", &SetSoldierAdvanced::RoomBase)});
  Add<ChangeDress>("ChangeDress", {field("player", &ChangeDress::player), field("rank", &ChangeDress::rank),
                                   field("playerSkin", &ChangeDress::playerSkin),
                                   field("ShowChangeEff", &ChangeDress::ShowChangeEff)});
  Add<CleanSoldierFacility>("CleanSoldierFacility", {field("player", &CleanSoldierFacility::player),
                                                     field("IsDormBed", &CleanSoldierFacility::IsDormBed)});
  Add<SetInDressingCount>("SetInDressingCount",
                          {field("player", &SetInDressingCount::player), field("isAdd", &SetInDressingCount::isAdd)});
  Add<SetFacilityState>(
      "SetFacilityState",
      {field("player", &SetFacilityState::player), field("IsLoop", &SetFacilityState::IsLoop),
       field("IsActivate", &SetFacilityState::IsActivate), field("IsAddAnim", &SetFacilityState::IsAddAnim)});
  Add<SetBedActivate>("SetBedActivate",
                      {field("player", &SetBedActivate::player), field("IsActivate", &SetBedActivate::IsActivate)});
  Add<IsUseDrinkBuild>("IsUseDrinkBuild", {field("IsRelease", &IsUseDrinkBuild::IsRelease)});
  Add<QueueTimer>("QueueTimer", {field("Region", &QueueTimer::Region), field("timer", &QueueTimer::timer),
                                 field("timerMax", &QueueTimer::timerMax)});
}

}  // namespace SoldierTasks::detail
