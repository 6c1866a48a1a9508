/*
 * Plans the hiring and the level-ups of desk clerks, and computes how many customers the working
 * clerks serve. StaffSlot maps a building and a position to a staff type and its saved level, and
 * both actions build their plans on it. Each Replan reads the save afresh and captures what the
 * store step will write. The store step also computes the gain shown to the player, so Gain() has
 * a meaningful value only after a purchase went through.
 */
#include "academy/actions/StaffPurchases.h"

#include <algorithm>

#include "bridge/NativeBridge.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataStaff.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"

namespace {
const DataBuilder& Builders() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataStaff& Staffs() { return *DatasManager::GetUserData<DataStaff>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }

// Customers per minute a clerk of that type serves at that level.
double PerMinute(int staffGroup, int level) { return 60.0 / Staffs().StaffServerTime(staffGroup, level); }

// Gold one served customer stands for in the floating label: a check-in desk's dormitories' facility income (over
// those counted), another desk 100.
template <class Counts>
double IncomePerCustomer(int build, Counts counts) {
  // A check-in desk whose counted dormitories earn 30 and 50 gives 80 per customer. The caller's
  // predicate decides which dormitories count.
  if (Builders().BuilderType(build) != BuildType::DormitoryReg) return 100;
  double sum = 0;
  for (int dorm : Builders().BaseBuilderLinkBuilder(build))
    if (counts(dorm)) sum += Chapter().GetFacilityIncome(dorm);
  return sum;
}
}  // namespace

double StaffThroughput(int buildGroup) {
  auto* builders = DatasManager::GetUserData<DataBuilder>();
  auto* chapter = DatasManager::GetUserData<BeanChapter>();
  // Returns 0 when the save data or the current chapter is not there yet, so a caller may ask
  // before a chapter is loaded.
  if (!builders || !chapter || !chapter->Current()) return 0;
  double sum = 0;
  const int slots = builders->BaseBuilderHasSpace(buildGroup);
  for (int i = 0; i < slots; ++i) {
    const int g = builders->BaseBuilderStaffGroup(buildGroup, i);
    // A slot without a staff type, or whose clerk is not working, adds nothing. Service times of
    // 20 and 30 seconds add 3 and 2, for 5 customers per minute.
    if (g >= 0 && chapter->GetStaffDoJob(buildGroup, g)) sum += PerMinute(g, chapter->GetStaffLv(buildGroup, g));
  }
  return sum;
}

// ---- slot

int StaffSlot::StaffGroup() const { return Builders().BaseBuilderStaffGroup(build_, slot_); }

bool StaffSlot::Exists() const { return slot_ >= 0 && slot_ < Builders().BaseBuilderHasSpace(build_); }

// A count of 2 means slots 0 and 1 are hired. The upper bound is not tested here, so StaffLevelUp
// asks Exists() as well.
bool StaffSlot::IsHired() const { return slot_ < Chapter().GetHasSpaceNumber(build_); }

int StaffSlot::Level() const { return Chapter().GetStaffLv(build_, StaffGroup()); }

int StaffSlot::TopLevel() const { return Staffs().StaffMaxLevel(StaffGroup()); }

// ---- hiring

Price StaffHire::HirePrice() const { return {Currency::Gold, Builders().BaseBuilderNeedCost(build_, slot_)}; }

double StaffHire::HireHonorNeed() const { return Builders().BaseBuilderNeedHonor(build_, slot_); }

void StaffHire::Replan() const {
  // With 2 slots opened, slot 1 is AtTop, slot 2 can be hired and slot 3 is Locked.
  const int opened = Exists() ? Chapter().GetHasSpaceNumber(build_) : 0;
  // Only the next slot: the opened count says which slots show as staffed, so a later one would staff a desk
  // that still shows as locked.
  state_ = !Exists()        ? PurchaseRefusal::Locked
           : slot_ < opened ? PurchaseRefusal::AtTop
           : slot_ > opened ? PurchaseRefusal::Locked
                            : PurchaseRefusal::None;
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  const int build = build_;
  const int g = StaffGroup();
  p.buildGroup = build;
  p.honorNeed = HireHonorNeed();
  p.price = HirePrice().amount;
  p.resType = ResType::queue_unlock;
  // Writes gain_ through this, so the action must still be alive when the step runs. Level,
  // working flag and opened count are set together: StaffThroughput reads the first two, IsHired
  // the last.
  p.store = [this, build, g, opened] {
    Chapter().SetStaffLv(build, g, 1);
    Chapter().SetStaffDoJob(build, g, true);
    Chapter().SetHasSpaceNumber(build, opened + 1);
    // Counts every linked dormitory, built or not, unlike the gain of a level-up.
    gain_ = PerMinute(g, 1) * IncomePerCustomer(build, [](int) { return true; });
  };
  p.report = [build, opened] {
    // The opened count was taken before the hire, so 2 here means the third clerk has just been
    // hired.
    if (opened == 2 && build == Registration)
      OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_unlock3maids_act"), AdjustType::User);
    if (opened == 2 && build == DressingRoom)
      OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_unlock3dressing_act"), AdjustType::User);
  };
  p.sound = "ui_new_specs";
}

// ---- levels

Price StaffLevelUp::LevelPrice() const { return {Currency::Gold, Staffs().StaffLvUpCost(StaffGroup(), Level())}; }

// Honor is looked up by the level to reach but the cost by the current one: going from 4 to 5
// reads the cost at 4 and the honor at 5.
double StaffLevelUp::LevelHonorNeed() const { return Staffs().LvUpNeedHonor(StaffGroup(), Level() + 1); }

void StaffLevelUp::Replan() const {
  const bool hired = Exists() && IsHired();
  const int old = hired ? Level() : 0;
  // The hired test comes first, because an unhired slot has its level set to 0 above and would
  // otherwise look ready to be raised.
  state_ = !hired ? PurchaseRefusal::Locked : old >= TopLevel() ? PurchaseRefusal::AtTop : PurchaseRefusal::None;
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  const int build = build_;
  const int g = StaffGroup();
  const int next = std::min(old + 1, TopLevel());
  p.buildGroup = build;
  p.honorNeed = LevelHonorNeed();
  p.price = LevelPrice().amount;
  p.resType = ResType::queue_upgrade;
  // The registration and check-in desks' levels are free while a guide step runs, and their step hears them.
  p.freeInGuide = build != DressingRoom;
  p.store = [this, build, g, old, next] {
    Chapter().SetStaffLv(build, g, next);
    // Only the difference between the two levels counts. If service drops from 20 to 15 seconds,
    // the rate goes from 3 to 4 per minute, and with built dormitories earning 80 in total the
    // gain is 80.
    gain_ = (PerMinute(g, next) - PerMinute(g, old)) *
            IncomePerCustomer(build, [](int dorm) { return Chapter().GetBuilderHasBuilded(dorm); });
  };
  // Sent as the report step, so the guide hears it only after the level is stored; a refused press
  // sends nothing. A guideEvent would go out before the checks.
  if (build != DressingRoom) p.report = [] { GuideServices::SendEvent("ClickUpgrade"); };
  p.sound = "ui_upgrades";
}
