#include "academy/soldiers/SoldierTasks.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "academy/scene/AcademyScene.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "engine/ai/BehaviorTree.h"
#include "academy/build/BuildMgr.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "academy/rooms/DormMgr.h"
#include "academy/rooms/DressingRoomManager.h"
#include "core/effects/EffectMgr.h"
#include "academy/scene/GuideState.h"
#include "academy/rooms/LobbyManager.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "academy/rooms/QueueForDoPath.h"
#include "engine/values/Random.h"
#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomItemBase.h"
#include "engine/presentation/Skeleton.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierManager.h"
#include "engine/ai/Task.h"
#include "engine/kernel/Time.h"
#include "engine/ai/Trees.h"
#include "core/effects/WorldAmbience.h"

using engine::Shared;
using engine::Task;
using engine::TaskStatus;
using ObjectRef = engine::Handle<engine::GameObject>;

namespace {

SoldierControl* OwnSoldier(const Task& t) { return t.owner() ? t.owner()->getComponent<SoldierControl>() : nullptr; }

// The bound soldier, or the tree's own when the variable is empty.
SoldierControl* SoldierOf(const Shared<SharedSoldierControl>& player, const Task& t) {
  if (auto* s = player.get().get()) return s;
  return OwnSoldier(t);
}

std::string Where(const Task& t) {
  return t.tree().treeName() + " node " + std::to_string(t.id()) + " (" + t.className() + ")";
}

void TaskError(const Task& t, const std::string& what) { engine::Log::error(Where(t) + ": " + what); }

// A room whose kind has not landed stands as a placeholder: it has no line or place to offer.
bool IsStandIn(const RoomBase* room) { return dynamic_cast<const PlaceholderRoom*>(room) != nullptr; }

bool IsSeatRegion(SoldierTreeName r) {
  switch (r) {
    case SoldierTreeName::S1Room1: case SoldierTreeName::S1Room2: case SoldierTreeName::S1Room3:
    case SoldierTreeName::S1Room4: case SoldierTreeName::S1Room5: case SoldierTreeName::S1Room6:
    case SoldierTreeName::S1Room7: case SoldierTreeName::S1Room8: case SoldierTreeName::S1Advanced:
    case SoldierTreeName::Battlefield: case SoldierTreeName::DiningRoom: case SoldierTreeName::S1Advanced2:
      return true;
    default: return false;
  }
}

void Complain(SoldierControl& s) {
  s.SetPlayerMeme(PlayerMeme::QueueFail,
                  engine::Random::shared().value() < 0.2f ? PlayerMeme::QueueFail : PlayerMeme::None);
}

// Uniform in [0, 1): the shared stream's [0, 1] with its top end folded away.
float Uniform01() {
  float v = engine::Random::shared().value();
  return v >= 1.0f ? std::nextafter(1.0f, 0.0f) : v;
}

float DeskTime(RoomBase& room, int group, bool guideRule, const SoldierControl& s) {
  if ((guideRule && s.IsGuideSoldier) || BuildMgr::IsSpeedUpTraning) return 2;
  return room.GetCheckInTime(group);
}

// ---- 3.124: lines, seats, payment, outcomes ----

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
    if (resume_ != StepResume::Done) {
      isSetTime = false;
      s->ResetWaitQueueTime();
      const bool isLoad = resume_ == StepResume::Inside;
      if (Region == SoldierTreeName::GoDorm) {
        roomManager = SharedRoomBase(DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckControl() : nullptr);
        if (auto* desk = roomManager.get().get()) desk->EnqueueGuest(s, resume_ == StepResume::New, isLoad);
      } else if (auto* room = Room()) {
        if (IsSeatRegion(Region)) {
          room->EnqueueGuest(s, false, isLoad);
        } else if (Region == SoldierTreeName::CheckIn || Region == SoldierTreeName::DressingRoom) {
          if (isLoad)
            room->EnqueueGuest(s, s->sBean.queueIndex, false, true);
          else
            room->EnqueueGuest(s, true, false);
          if (Region == SoldierTreeName::DressingRoom)
            if (auto* q = s->CurrQueuePath.get()) backPoint = q->transBackPoint;
        }
      }
      s->SetTreeStep(id());
    } else if (Region == SoldierTreeName::GoDorm) {
      roomManager = SharedRoomBase(DormCheckMgr::Instance ? DormCheckMgr::Instance->GetDormCheckControl(s->sBean.buildId)
                                                          : nullptr);
    }
    if (!roomManager.get().get()) Fail("has no room for region " + std::string(EnumName(Region)));
  }

  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    if (failed_ || !s || !roomManager.get().get()) return TaskStatus::Failure;
    if (resume_ == StepResume::Done) return TaskStatus::Success;
    if (s->isQueueFull) {
      Complain(*s);
      return TaskStatus::Failure;
    }
    auto* queue = s->CurrQueuePath.get();
    if (!queue) return TaskStatus::Success;
    if (s->isQueueReached) return Serve(*s, *queue);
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

  TaskStatus Serve(SoldierControl& s, QueueForDoPath& queue) {
    auto* room = roomManager.get().get();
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
          if (!dress->HasEmptyPlace()) {
            queue.SetRoomFullMeme(true);
            return TaskStatus::Running;
          }
          isSetTime = true;
          timerMax = DeskTime(*room, group, true, s);
          DressingRoomManager::InDressingTreeCount += 1;
          GuideState::SendEvent("MoveDone");
          return TaskStatus::Running;
        }
        queue.SetRoomFullMeme(false);
        return TimerStep(s, queue, *room);
      case SoldierTreeName::DressingRoom:
        if (!isSetTime) {
          isSetTime = true;
          timerMax = DeskTime(*room, group, true, s);
          GuideState::SendEvent("MoveDressDone");
        }
        return TimerStep(s, queue, *room);
      case SoldierTreeName::GoDorm:
        if (!isSetTime) {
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
        if (!room->HasEmptyPlace()) return TaskStatus::Running;
        if (Region == SoldierTreeName::Battlefield) room->SetPlayer(&s);
        queue.RemoveItem(&s);
        return TaskStatus::Success;
    }
  }

  TaskStatus TimerStep(SoldierControl& s, QueueForDoPath& queue, RoomBase& room) {
    const int index = queue.GetQueueIndex();
    room.SetActivityProgress(index, true);
    _isShowProgress = true;
    if (!GuideState::IsRunGuide()) {
      if (BuildMgr::IsSpeedUpTraning) {
        timerMax = 2;
        if (s.Timer > 2) s.Timer = room.GetProgressFillAmount(index) * 2;
      }
      s.Timer += engine::Time::deltaTime();
    } else if (!GuideState::IsPauseProgress()) {
      s.Timer += engine::Time::deltaTime();
    }
    room.SetProgress(index, s.Timer, timerMax);
    if (s.Timer < timerMax) return TaskStatus::Running;
    room.SetActivityProgress(index, false);
    _isShowProgress = false;
    queue.RemoveItem(&s);
    if (Region == SoldierTreeName::DressingRoom) GuideState::SendEvent("EndDress");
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
      item = s->AppointBedFacility.get();
      if (!item) item = AskSeat(*this, *room, [&] { return room->GetRoom(s->sBean.bedFacilityId, s->sBean.dormBuildId); });
    } else {
      const auto& b = s->sBean;
      item = AskSeat(*this, *room, [&] {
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
      item->SetUse(true);
      if (IsDormBed)
        s->SetBedFacility(item);
      else
        s->SetFacility(item);
    }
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

class AllocAdvanced : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> roomBase;
  Shared<ObjectRef> point;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    const bool done = s->ResumeOf(id()) == StepResume::Done;
    s->SetTreeStep(id());
    auto* room = roomBase.get().get();
    if (!room) {
      TaskError(*this, "has no room");
      return;
    }
    const auto& b = s->sBean;
    auto* seat = AskSeat(*this, *room, [&] { return done ? room->GetRoom(b.roomFacilityId, b.buildId) : room->GetRoom(); });
    if (!seat) return;
    s->SetFacility(seat);
    seat->SetUse(true);
    point = seat->trainingData.standPoint;
  }
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    return s && s->sBean.trainState == 1 ? TaskStatus::Failure : TaskStatus::Success;
  }
};

class SoldierUseFacilityTimer : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool IsBed = false;
  engine::Handle<RoomItemBase> _item;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    resume_ = s->ResumeOf(id());
    _item = IsBed ? s->AppointBedFacility.get() : s->AppointFacility.get();
    if (IsBed && resume_ == StepResume::New) s->Timer = 0;
    s->SetTreeStep(id());
    if (resume_ == StepResume::Done) return;
    if (!_item.get()) {
      TaskError(*this, IsBed ? "the soldier holds no bed" : "the soldier holds no seat");
      return;
    }
    if (Uniform01() < 0.1f) s->SetPlayerMeme(PlayerMeme::Training, PlayerMeme::Training);
    _item->SetProgress(true);
  }
  TaskStatus onUpdate() override {
    if (resume_ == StepResume::Done) return TaskStatus::Success;
    auto* s = SoldierOf(player, *this);
    auto* item = _item.get();
    if (!s || !item) return TaskStatus::Failure;
    if (!item->SetFacilityProgress(s->Timer)) return TaskStatus::Running;
    s->Timer = 0;
    item->SetProgress(false);
    return TaskStatus::Success;
  }

 private:
  StepResume resume_ = StepResume::New;
};

class Payment : public Task {
 public:
  Shared<SharedSoldierControl> player;
  Shared<SharedRoomBase> roomBase;

  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s || s->ResumeOf(id()) != StepResume::New) return;
    s->SetTreeStep(id());
    auto* room = roomBase.get().get();
    if (!room) {
      TaskError(*this, "has no room: nothing is paid");
      return;
    }
    const double income = room->GetBuildInCome();
    DatasManager::SetPlayerGold(DatasManager::PlayerGold() + income);
    GameSceneMgr::TotalPayIncome += income;
    s->PlayPayment();
    if (auto* fx = EffectMgr::Instance) fx->ShowPayment(income, s->transform().position(), false);
  }
};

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
      waitTime = float(room->GetPlayerIndex(s)) * 0.75f;
    } catch (const NotImplementedError& e) {
      TaskError(*this, std::string("the room holds no ceremony: ") + e.what());
    }
  }
};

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
        std::advance(it, engine::Random::shared().range(0, int(odds.size())));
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
    if (prefs.getInt(FirstAdvanceKey, 0) == 0) {
      _odds = 100;
      prefs.setInt(FirstAdvanceKey, 1);
      prefs.save();
    }
  }
  TaskStatus onUpdate() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return TaskStatus::Failure;
    if (s->sBean.trainState == 0) return TaskStatus::Success;
    if (s->sBean.trainState > 0) return TaskStatus::Failure;
    if (s->AdvancedState != 2) return TaskStatus::Running;
    s->AdvancedState = 0;
    s->ClearFacility();
    if (_odds >= 100 * Uniform01()) {
      ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, _rank);
      s->SetPlayerRank(SoldierRank(_rank));
      s->ShowEffYan();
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
    if (int(rank) > 0) {
      ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, int(rank));
      s->AddSoldierExp();
    }
    if (ShowChangeEff) s->ShowEffYan();
  }
};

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
    s->sBean.useBed = IsActivate;
  }
};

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

// ---- the trees' questions ----

class Question : public Task {
 public:
  TaskStatus onUpdate() override { return Ask() ? TaskStatus::Success : TaskStatus::Failure; }
  virtual bool Ask() = 0;
};

class IsNeedCheckIn : public Question {
 public:
  Shared<SharedSoldierControl> player;
  bool Ask() override {
    auto* s = SoldierOf(player, *this);
    return !s || s->IsNeedCheckIn();
  }
};

class IsSuccessTrain : public Question {
 public:
  Shared<SharedSoldierControl> player;
  bool Ask() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return false;
    if (s->sBean.trainState == 0) return true;
    if (s->sBean.trainState == 1) return false;
    auto* seat = s->AppointFacility.get();
    if (!seat) {
      TaskError(*this, "the soldier holds no seat to roll the lesson on");
      return false;
    }
    const bool ok = seat->IsStudySucc();
    s->sBean.trainState = ok ? 0 : 1;
    return ok;
  }
};

class IsUnlockRank : public Question {
 public:
  Shared<SharedSoldierControl> player;
  SoldierRank Rank = SoldierRank::Rank0;
  bool Ask() override {
    auto* s = SoldierOf(player, *this);
    if (!s || s->rank == SoldierRank::Rank0 || s->rank == SoldierRank::Normal) return false;
    auto* soldiers = DatasManager::GetUserData<BeanSolider>();
    return soldiers && soldiers->GetSoliderIsUnlock(int(Rank));
  }
};

class IsUsedDorm : public Question {
 public:
  Shared<SharedSoldierControl> player;
  bool Ask() override {
    auto* s = SoldierOf(player, *this);
    return s && s->IsUsedDorm();
  }
};

class HasBuildById : public Question {
 public:
  int _buildId = 0;
  BeanChapter* _bean = nullptr;
  void onStart() override { _bean = DatasManager::GetUserData<BeanChapter>(); }
  bool Ask() override { return _bean && _bean->GetBuilderHasBuilded(_buildId); }
};

class HasDirectlyToRoom : public Question {
 public:
  Shared<SharedRoomBase> roomBase;
  bool Ask() override {
    auto* r = roomBase.get().get();
    return r && !IsStandIn(r) && r->IsQueuesEmpty();
  }
};

class HasFacilityEmptyPlace : public Question {
 public:
  Shared<SharedRoomBase> roomBase;
  bool Ask() override {
    auto* r = roomBase.get().get();
    if (!r) return false;
    try {
      return r->HasEmptyPlace();
    } catch (const NotImplementedError& e) {
      TaskError(*this, e.what());
      return false;
    }
  }
};

class HasRoomBuild : public Question {
 public:
  Shared<SharedRoomBase> room;
  bool Ask() override {
    auto* r = room.get().get();
    return r && r->IsBuild();
  }
};

// ---- 3.125: movement, presentation, tree control ----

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
    if (waypointReachedTime < 0) {
      waypointReachedTime = now();
      pauseTime = isRandomPause.get() ? engine::Random::shared().range(minPauseDuration.get(), maxPauseDuration.get())
                                      : waypointPauseDuration.get();
    }
    if (now() < waypointReachedTime + pauseTime) return TaskStatus::Running;
    const int n = int(w.size());
    if (randomPatrol.get()) {
      if (n == 1) {
        waypointIndex = 0;
      } else {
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
    if (waypointIndex < 0 || waypointIndex >= int(w.size()) || !w[waypointIndex].get()) return;
    const auto p = w[waypointIndex]->transform().position();
    s.SetDestination({p.x, p.y}, nullptr, isRun);
  }
};

class LookAhead : public Task {
 public:
  Shared<SharedSoldierControl> player;
  TaskStatus onUpdate() override { return TaskStatus::Running; }
};

engine::Vec2 Flat(const engine::GameObject* o) {
  if (!o) return {0, 0};
  const auto p = o->transform().position();
  return {p.x, p.y};
}

class SetSoldierDestination : public Task {
 public:
  Shared<SharedSoldierControl> player;
  SoldierTreeName Region = SoldierTreeName::CheckIn;
  bool isMoveDone = false;

  void onStart() override {
    isMoveDone = false;
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    done_ = s->ResumeOf(id()) == StepResume::Done;
    if (done_) return;
    const engine::GameObject* target = nullptr;
    switch (Region) {
      case SoldierTreeName::DressingRoom:
        if (auto* d = DressingRoomManager::instance) target = d->enterPoint.get();
        break;
      case SoldierTreeName::Leave: target = PointsManager::PLeave(); break;
      case SoldierTreeName::CheckIn:
        if (auto* l = LobbyManager::instance) target = l->enterPoints.get();
        break;
      default: break;
    }
    if (!target && (Region == SoldierTreeName::DressingRoom || Region == SoldierTreeName::Leave ||
                    Region == SoldierTreeName::CheckIn))
      TaskError(*this, "no point to walk to for region " + std::string(EnumName(Region)) + ": walks to (0, 0)");
    s->SetTreeStep(id());
    const int run = ++run_;
    s->SetDestination(Flat(target), [this, run](bool ok) {
      if (ok && run == run_) isMoveDone = true;
    }, false);
  }
  void onEnd() override { ++run_; }
  TaskStatus onUpdate() override { return done_ || isMoveDone ? TaskStatus::Success : TaskStatus::Running; }

 private:
  bool done_ = false;
  int run_ = 0;
};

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
      if (auto* agent = s->NavAgent()) agent->stop();
      s->transform().setPosition(p->transform().position());
      isMoveDone = true;
      if (isSetDir) s->SetToFacilityDir();
      return;
    }
    const int run = ++run_;
    s->SetDestination(Flat(p), [this, run, s](bool ok) {
      if (!ok || run != run_) return;
      isMoveDone = true;
      if (isSetDir) s->SetToFacilityDir();
    }, isRun);
  }
  void onEnd() override { ++run_; }
  TaskStatus onUpdate() override { return isMoveDone ? TaskStatus::Success : TaskStatus::Running; }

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
    auto* s = SoldierOf(player, *this);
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
    if (!_skeletonAnim.get() && owner()) _skeletonAnim = owner()->getComponentInChildren<engine::Skeleton>();
    auto* sk = _skeletonAnim.get();
    if (!sk) return TaskError(*this, "the object has no skeletal animation");
    if (AnimAction2.get().empty()) {
      sk->setAnimation(0, AnimAction1.get(), true);
    } else {
      sk->setAnimation(0, AnimAction1.get(), false);
      sk->addAnimation(0, AnimAction2.get(), true);
    }
  }
};

class SetSkeletonTimeScale : public Task {
 public:
  Shared<SharedSoldierControl> player;
  float timeScale = 1;
  void onStart() override {
    if (auto* s = SoldierOf(player, *this)) s->SetSkeletonSpeed(timeScale);
  }
};

class SetPlayerEvent : public Task {
 public:
  Shared<SharedSoldierControl> player;
  bool isActivity = false;
  void onStart() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return;
    conn_.disconnect();
    if (!isActivity) {
      s->PlayerActionHandle.disconnectAll();
      return;
    }
    engine::Handle<PlayerBase> soldier(s);
    conn_ = s->PlayerActionHandle.connect(life_, [soldier](const std::string& name, int group, int lv,
                                                  const std::vector<engine::AudioClipPtr>& clips) {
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
  // The bubble (3.126's SoldierTalkCtr) is not in the soldier yet: the text is logged for the tree's author.
  void onStart() override {
    if (auto* s = OwnSoldier(*this)) engine::Log::info(s->gameObject()->name() + " says \"" + Talk + "\"");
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
    if (auto* s = SoldierOf(player, *this)) s->DestroySelf();
  }
};

// ---- literals and registration ----

// Enum literals by declared name or by number.
template <class E>
void EnumLiteral(std::map<std::string, E> names) {
  engine::ValueTraits<E>::parse = [names](const nlohmann::json& j, const std::string& where) -> E {
    if (j.is_number_integer()) return E(j.get<int>());
    if (j.is_string())
      if (auto it = names.find(j.get<std::string>()); it != names.end()) return it->second;
    throw engine::TreeError(where + ": " + j.dump() + " is no value of this enumeration");
  };
  std::map<E, std::string> back;
  for (auto& [n, v] : names) back.emplace(v, n);
  engine::ValueTraits<E>::text = [back](const E& v) {
    auto it = back.find(v);
    return it == back.end() ? std::to_string(int(v)) : it->second;
  };
}

template <class T>
void HandleText() {
  engine::ValueTraits<engine::Handle<T>>::text = [](const engine::Handle<T>& h) -> std::string {
    auto* v = h.get();
    return v && v->gameObject() ? v->gameObject()->name() : "null";
  };
}

using engine::field;
template <class T>
void Add(const char* name, std::vector<engine::FieldSpec> fields) {
  engine::TaskRegistry::add<T>(name, std::move(fields));
}

}  // namespace

namespace SoldierTasks {

void Register() {
  engine::VariableTypes::add<SharedSoldierControl>("SharedSoldierControl");
  engine::VariableTypes::add<SharedRoomBase>("SharedRoomBase");
  engine::VariableTypes::add<SharedPlayerType>("SharedPlayerType");
  HandleText<SoldierControl>();
  HandleText<RoomBase>();
  {
    std::map<std::string, SoldierTreeName> m;
    for (int i = 0; i < SoldierTreeNameCount; ++i) m.emplace(EnumName(SoldierTreeName(i)), SoldierTreeName(i));
    EnumLiteral(m);
  }
  {
    std::map<std::string, SoldierRank> m{{"Normal", SoldierRank::Normal}};
    for (int i = 0; i <= 6; ++i) m.emplace("Rank" + std::to_string(i), SoldierRank(i));
    EnumLiteral(m);
  }
  EnumLiteral<PlayerType>({{"Player", PlayerType::Player}, {"Enemy", PlayerType::Enemy}, {"Tower", PlayerType::Tower}});
  EnumLiteral<PlayerMeme>({{"None", PlayerMeme::None}, {"TrainingSuccess", PlayerMeme::TrainingSuccess},
                           {"TrainingFail", PlayerMeme::TrainingFail}, {"Training", PlayerMeme::Training},
                           {"QueueFail", PlayerMeme::QueueFail}, {"AdvanceSuccess", PlayerMeme::AdvanceSuccess},
                           {"AdvanceFail", PlayerMeme::AdvanceFail}, {"TrainingOnceFail", PlayerMeme::TrainingOnceFail}});
  {
    const char* names[] = {"Walk",    "Idle", "Attack", "Beat",    "Run",  "Dead", "Advanced", "Defense", "Win",
                           "Shoot",   "Provoke", "Dajian", "Sing", "Sleep", "Eat", "SuccessTraining",
                           "FailTraining"};
    std::map<std::string, PlayerAnimEnum> m;
    for (int i = 0; i < int(std::size(names)); ++i) m.emplace(names[i], PlayerAnimEnum(i));
    EnumLiteral(m);
  }

  using A = AddSoldierToQueue;
  Add<A>("AddSoldierToQueue", {field("Region", &A::Region), field("player", &A::player), field("backPoint", &A::backPoint),
                               field("roomManager", &A::roomManager), field("timerMax", &A::timerMax),
                               field("IsDir", &A::IsDir), field("FlipXY", &A::FlipXY)});
  Add<AllocFacility>("AllocFacility",
                     {field("player", &AllocFacility::player), field("IsDormBed", &AllocFacility::IsDormBed),
                      field("IsUnalloc", &AllocFacility::IsUnalloc), field("roomManager", &AllocFacility::roomManager),
                      field("rowRallyp", &AllocFacility::rowRallyp), field("enterOutP", &AllocFacility::enterOutP),
                      field("standP", &AllocFacility::standP)});
  Add<AllocAdvanced>("AllocAdvanced", {field("player", &AllocAdvanced::player),
                                       field("roomBase", &AllocAdvanced::roomBase), field("point", &AllocAdvanced::point)});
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
  Add<SetFacilityState>("SetFacilityState",
                        {field("player", &SetFacilityState::player), field("IsLoop", &SetFacilityState::IsLoop),
                         field("IsActivate", &SetFacilityState::IsActivate),
                         field("IsAddAnim", &SetFacilityState::IsAddAnim)});
  Add<SetBedActivate>("SetBedActivate",
                      {field("player", &SetBedActivate::player), field("IsActivate", &SetBedActivate::IsActivate)});
  Add<IsUseDrinkBuild>("IsUseDrinkBuild", {field("IsRelease", &IsUseDrinkBuild::IsRelease)});
  Add<QueueTimer>("QueueTimer", {field("Region", &QueueTimer::Region), field("timer", &QueueTimer::timer),
                                 field("timerMax", &QueueTimer::timerMax)});
  Add<IsNeedCheckIn>("IsNeedCheckIn", {field("player", &IsNeedCheckIn::player)});
  Add<IsSuccessTrain>("IsSuccessTrain", {field("player", &IsSuccessTrain::player)});
  Add<IsUnlockRank>("IsUnlockRank", {field("player", &IsUnlockRank::player), field("Rank", &IsUnlockRank::Rank)});
  Add<IsUsedDorm>("IsUsedDorm", {field("player", &IsUsedDorm::player)});
  Add<HasBuildById>("HasBuildById", {field("_buildId", &HasBuildById::_buildId)});
  Add<HasDirectlyToRoom>("HasDirectlyToRoom", {field("roomBase", &HasDirectlyToRoom::roomBase)});
  Add<HasFacilityEmptyPlace>("HasFacilityEmptyPlace", {field("roomBase", &HasFacilityEmptyPlace::roomBase)});
  Add<HasRoomBuild>("HasRoomBuild", {field("room", &HasRoomBuild::room)});

  Add<MyPatrol>("MyPatrol", {field("randomPatrol", &MyPatrol::randomPatrol),
                             field("waypointPauseDuration", &MyPatrol::waypointPauseDuration),
                             field("isRandomPause", &MyPatrol::isRandomPause),
                             field("minPauseDuration", &MyPatrol::minPauseDuration),
                             field("maxPauseDuration", &MyPatrol::maxPauseDuration),
                             field("waypoints", &MyPatrol::waypoints), field("isRun", &MyPatrol::isRun)});
  Add<LookAhead>("LookAhead", {});
  Add<SetSoldierDestination>("SetSoldierDestination", {field("player", &SetSoldierDestination::player),
                                                       field("Region", &SetSoldierDestination::Region)});
  using V2 = SetSoldierDestinationV2;
  Add<V2>("SetSoldierDestinationV2", {field("player", &V2::player), field("point", &V2::point),
                                      field("isRun", &V2::isRun), field("isTeleport", &V2::isTeleport),
                                      field("isSetDir", &V2::isSetDir)});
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

void InstallResolver() {
  auto previous = engine::Trees::resolver();
  engine::Trees::setResolver([previous](engine::Variable& v, const nlohmann::json& ref, engine::GameObject* owner) {
    auto roomOf = [&]() -> RoomBase* {
      auto* mgr = BuildMgr::Instance;
      if (!mgr || !ref.is_object()) return nullptr;
      if (ref.contains("buildId") && ref["buildId"].is_number_integer()) return mgr->GetBuild(ref["buildId"].get<int>());
      if (ref.contains("region") && ref["region"].is_string())
        if (auto r = SoldierTreeNameFromName(ref["region"].get<std::string>())) return mgr->GetBuild(*r);
      return nullptr;
    };
    if (v.type() == typeid(SharedRoomBase)) {
      auto* room = roomOf();
      static_cast<engine::TypedVariable<SharedRoomBase>&>(v).value = room;
      if (room) return true;
    } else if (v.type() == typeid(ObjectRef) && ref.is_object()) {
      engine::GameObject* found = nullptr;
      if (ref.contains("point") && ref["point"].is_string()) {
        const auto name = ref["point"].get<std::string>();
        found = name == "PLeave" ? PointsManager::PLeave()
                : name == "PSpawn" ? PointsManager::PSpawn()
                : name == "PGuideSpawn" ? PointsManager::PGuideSpawn() : nullptr;
      } else if (ref.contains("child") && ref["child"].is_string()) {
        if (auto* room = roomOf()) found = room->gameObject()->find(ref["child"].get<std::string>());
      }
      static_cast<engine::TypedVariable<ObjectRef>&>(v).value = found;
      if (found) return true;
    }
    return previous && previous(v, ref, owner);
  });
}

}  // namespace SoldierTasks
