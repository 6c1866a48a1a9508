// The questions soldier trees ask of a soldier or a room: each succeeds when the answer is yes.
#include "academy/rooms/RoomBase.h"
#include "academy/rooms/RoomItemBase.h"
#include "academy/soldiers/SoldierControl.h"
#include "academy/soldiers/SoldierTasksInternal.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"

namespace SoldierTasks::detail {
namespace {

// Each question answers within a single update: Ask() returns a bool and onUpdate maps it to
// Success or Failure, so a question never stays Running. The answer is not kept here, so another
// update asks again.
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
    // A missing soldier answers yes here, while the other soldier questions in this group answer
    // no.
    return !s || s->IsNeedCheckIn();
  }
};

class IsSuccessTrain : public Question {
 public:
  Shared<SharedSoldierControl> player;
  // Ask writes as well as reads. A trainState of 0 means passed and 1 means failed; with another
  // value the seat rolls once and the result is stored. If the roll succeeds, 0 is stored, and the
  // next Ask returns true without rolling again.
  bool Ask() override {
    auto* s = SoldierOf(player, *this);
    if (!s) return false;
    if (s->sBean.trainState == 0) return true;
    if (s->sBean.trainState == 1) return false;
    auto* seat = s->AppointFacility.get();
    // With no seat the answer is no, but trainState is left alone, so the roll is still open.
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
    // The soldier's own rank only opens the question; the unlock looked up below is that of the
    // Rank field.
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
    // A room kind that does not implement places counts as full, and the exception does not leave
    // the update.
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

}  // namespace

// The quoted names are separate from the members they bind, so renaming a member does not rename
// its field.
void RegisterQuestionTasks() {
  Add<IsNeedCheckIn>("IsNeedCheckIn", {field("player", &IsNeedCheckIn::player)});
  Add<IsSuccessTrain>("IsSuccessTrain", {field("player", &IsSuccessTrain::player)});
  Add<IsUnlockRank>("IsUnlockRank", {field("player", &IsUnlockRank::player), field("Rank", &IsUnlockRank::Rank)});
  Add<IsUsedDorm>("IsUsedDorm", {field("player", &IsUsedDorm::player)});
  Add<HasBuildById>("HasBuildById", {field("_buildId", &HasBuildById::_buildId)});
  Add<HasDirectlyToRoom>("HasDirectlyToRoom", {field("roomBase", &HasDirectlyToRoom::roomBase)});
  Add<HasFacilityEmptyPlace>("HasFacilityEmptyPlace", {field("roomBase", &HasFacilityEmptyPlace::roomBase)});
  Add<HasRoomBuild>("HasRoomBuild", {field("room", &HasRoomBuild::room)});
}

}  // namespace SoldierTasks::detail
