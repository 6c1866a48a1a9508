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
  if (!builders || !chapter || !chapter->Current()) return 0;
  double sum = 0;
  const int slots = builders->BaseBuilderHasSpace(buildGroup);
  for (int i = 0; i < slots; ++i) {
    const int g = builders->BaseBuilderStaffGroup(buildGroup, i);
    if (g >= 0 && chapter->GetStaffDoJob(buildGroup, g)) sum += PerMinute(g, chapter->GetStaffLv(buildGroup, g));
  }
  return sum;
}

// ---- slot

int StaffSlot::StaffGroup() const { return Builders().BaseBuilderStaffGroup(build_, slot_); }

bool StaffSlot::Exists() const { return slot_ >= 0 && slot_ < Builders().BaseBuilderHasSpace(build_); }

bool StaffSlot::IsHired() const { return slot_ < Chapter().GetHasSpaceNumber(build_); }

int StaffSlot::Level() const { return Chapter().GetStaffLv(build_, StaffGroup()); }

int StaffSlot::TopLevel() const { return Staffs().StaffMaxLevel(StaffGroup()); }

// ---- hiring

Price StaffHire::HirePrice() const { return {Currency::Gold, Builders().BaseBuilderNeedCost(build_, slot_)}; }

double StaffHire::HireHonorNeed() const { return Builders().BaseBuilderNeedHonor(build_, slot_); }

PurchaseRefusal StaffHire::Validate() const {
  if (!Exists()) return PurchaseRefusal::Locked;
  const int opened = Chapter().GetHasSpaceNumber(build_);
  if (slot_ < opened) return PurchaseRefusal::AtTop;
  // Only the next slot: the opened count says which slots show as staffed, so a later one would staff a desk
  // that still shows as locked.
  if (slot_ > opened) return PurchaseRefusal::Locked;
  return CheckFunds(HireHonorNeed(), HirePrice());
}

void StaffHire::Apply() {
  const int g = StaffGroup();
  PayPrice(HirePrice(), ResType::queue_unlock, build_);
  Chapter().SetStaffLv(build_, g, 1);
  Chapter().SetStaffDoJob(build_, g, true);
  const int opened = Chapter().GetHasSpaceNumber(build_);
  Chapter().SetHasSpaceNumber(build_, opened + 1);
  if (opened == 2 && build_ == Registration)
    OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_unlock3maids_act"), AdjustType::User);
  if (opened == 2 && build_ == DressingRoom)
    OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_unlock3dressing_act"), AdjustType::User);
  GameServices::PlayEffect("ui_new_specs");
  gain_ = PerMinute(g, 1) * IncomePerCustomer(build_, [](int) { return true; });
}

// ---- levels

Price StaffLevelUp::LevelPrice() const { return {Currency::Gold, Staffs().StaffLvUpCost(StaffGroup(), Level())}; }

double StaffLevelUp::LevelHonorNeed() const { return Staffs().LvUpNeedHonor(StaffGroup(), Level() + 1); }

bool StaffLevelUp::IsFree() const { return build_ != DressingRoom && GuideServices::IsRunGuide(); }

PurchaseRefusal StaffLevelUp::Validate() const {
  if (!Exists() || !IsHired()) return PurchaseRefusal::Locked;
  if (Level() >= TopLevel()) return PurchaseRefusal::AtTop;
  return CheckFunds(LevelHonorNeed(), LevelPrice());
}

void StaffLevelUp::Apply() {
  const int g = StaffGroup();
  const int old = Level();
  const Price price = LevelPrice();
  const int next = std::min(old + 1, TopLevel());
  Chapter().SetStaffLv(build_, g, next);
  if (!IsFree()) PayPrice(price, ResType::queue_upgrade, build_);
  if (build_ != DressingRoom) GuideServices::SendEvent("ClickUpgrade");
  GameServices::PlayEffect("ui_upgrades");
  gain_ = (PerMinute(g, next) - PerMinute(g, old)) *
          IncomePerCustomer(build_, [](int dorm) { return Chapter().GetBuilderHasBuilded(dorm); });
}
