#include "academy/actions/FacilityPurchases.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/GuideServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"

namespace {
const DataBuilder& Builders() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataFacility& Facilities() { return *DatasManager::GetUserData<DataFacility>(); }
BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }

std::vector<int> FacilityIds(int build) { return Builders().BuilderHasFacility(build).value_or(std::vector<int>{}); }

// Service seconds at the building's level; a level below the first reads as the first, as the rooms serve.
double ServiceSeconds(int build, int level) { return Builders().FuncBuilderUsingTime(build, std::max(1, level)); }
double ServiceSeconds(int build) { return ServiceSeconds(build, Chapter().GetLearnTimeLv(build)); }

template <class T>
T EntryOr(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : fallback;
}
}  // namespace

double FacilityIncome(int buildGroup) { return Chapter().GetFacilityIncome(buildGroup); }

int UnlockedFacilities(int buildGroup) {
  int n = 0;
  for (int id : FacilityIds(buildGroup))
    if (Chapter().GetFacilityLevel(id) > 0) ++n;
  return n;
}

// ---- facility level

int FacilityLevelUp::Level() const { return Chapter().GetFacilityLevel(facility_); }

int FacilityLevelUp::TopLevel() const { return std::min(Facilities().GetFacilityMaxLv(facility_), LevelCap); }

int FacilityLevelUp::Entry() const { return std::max(0, std::min(Level(), TopLevel() - 1)); }

Price FacilityLevelUp::NextPrice() const {
  return {Currency::Gold, EntryOr(Facilities().GetFacilityCost(facility_), Entry(), 0.0)};
}

double FacilityLevelUp::NextHonorNeed() const {
  return EntryOr(Facilities().GetFacilityNeedHonor(facility_), Entry(), 0.0);
}

bool FacilityLevelUp::IsTavern() const { return Builders().BuilderType(build_) == BuildType::Tavern; }

bool FacilityLevelUp::IsFree() const { return IsTavern() && GuideServices::IsRunGuide(); }

int FacilityLevelUp::Index() const {
  const auto ids = FacilityIds(build_);
  const auto at = std::find(ids.begin(), ids.end(), facility_);
  return at == ids.end() ? -1 : int(at - ids.begin());
}

bool FacilityLevelUp::IsOffered() const {
  const int index = Index();
  if (index < 0) return false;
  if (index > 0 && Chapter().GetFacilityLevel(FacilityIds(build_)[std::size_t(index - 1)]) <= 0) return false;
  return !(IsTavern() && index >= TavernBagSize && !Chapter().GetPlayerTavernBagExpand());
}

PurchaseRefusal FacilityLevelUp::Validate() const {
  if (Index() < 0) return PurchaseRefusal::Locked;
  if (Level() >= TopLevel()) return PurchaseRefusal::AtTop;
  if (!IsOffered()) return PurchaseRefusal::Locked;
  if (IsFree()) return PurchaseRefusal::None;
  return CheckFunds(NextHonorNeed(), NextPrice());
}

void FacilityLevelUp::Apply() {
  const int level = Level();
  const bool free = IsFree();
  const Price price = NextPrice();
  const double before = FacilityIncome(build_);
  unlocked_ = level == 0;
  if (unlocked_) AwardHonor(Facilities().GetFacilityHonorAdd(facility_), build_);
  if (!free) PayPrice(price, IsTavern() ? ResType::tavern : ResType::decoration_upgrade, build_);
  const int next = std::min(level + 1, LevelCap);
  OrvMgr::Event_levelup(unlocked_ ? LevelUpType::unlock : LevelUpType::levelup, build_, std::to_string(facility_),
                        next);
  GameServices::PlayEffect(unlocked_ ? "ui_new_specs" : "ui_upgrades");
  Chapter().SetFacilityLevel(facility_, next);
  const double added = FacilityIncome(build_) - before;
  gain_ = IsTavern() ? added : added * (60.0 / ServiceSeconds(build_)) * Chapter().GetHasSeatNumber(build_);
}

void FacilityLevelUp::Done(PurchaseRefusal) {
  if (IsTavern()) GuideServices::SendEvent("ClickBar");
}

// ---- seats

int SeatPurchase::Seats() const { return Chapter().GetHasSeatNumber(build_); }

int SeatPurchase::SeatCount() const { return Builders().FuncBuilderSeatNumber(build_); }

Price SeatPurchase::NextPrice() const { return {Currency::Gold, Builders().FuncBuilderSeatCost(build_, Seats() + 1)}; }

PurchaseRefusal SeatPurchase::Validate() const {
  if (Seats() >= SeatCount()) return PurchaseRefusal::AtTop;
  return CheckFunds(0, NextPrice());
}

void SeatPurchase::Apply() {
  const int seat = Seats() + 1;
  PayPrice(NextPrice(), ResType::seat_upgrade, build_);
  AwardHonor(Builders().FuncBuilderSeatHonorAward(build_, seat), build_);
  Chapter().SetHasSeatNumber(build_, seat);
  OrvMgr::Event_levelup(LevelUpType::seat_levelup, build_, "-1", seat);
  gain_ = FacilityIncome(build_) * 60.0 / ServiceSeconds(build_);
}

// ---- service time

int ServiceTimeUpgrade::Level() const { return Chapter().GetLearnTimeLv(build_); }

int ServiceTimeUpgrade::TopLevel() const { return Builders().FuncBuilderUsingTimeMaxLv(build_, Level()); }

Price ServiceTimeUpgrade::NextPrice() const {
  return {Currency::Gold, Builders().FuncBuilderUsingTimeCost(build_, Level())};
}

double ServiceTimeUpgrade::ServiceSeconds() const { return ::ServiceSeconds(build_); }

PurchaseRefusal ServiceTimeUpgrade::Validate() const {
  if (Level() >= TopLevel()) return PurchaseRefusal::AtTop;
  return CheckFunds(0, NextPrice());
}

void ServiceTimeUpgrade::Apply() {
  const int level = Level();
  const int next = level + 1;
  PayPrice(NextPrice(), ResType::time_upgrade, build_);
  Chapter().SetLearnTimeLv(build_, next);
  AwardHonor(Builders().FuncBuilderUsingTimeHonorAward(build_, next), build_);
  OrvMgr::Event_levelup(LevelUpType::time_levelup, build_, "-1", next);
  GameServices::PlayEffect("ui_upgrades");
  const double perSeat = 60.0 / ::ServiceSeconds(build_, next) - 60.0 / ::ServiceSeconds(build_, level);
  gain_ = FacilityIncome(build_) * Chapter().GetHasSeatNumber(build_) * perSeat;
}

// ---- tavern bag

bool TavernExpansion::Expanded() const { return Chapter().GetPlayerTavernBagExpand(); }

std::optional<Price> TavernExpansion::ExpandPrice() const {
  const auto cost = Builders().BuilderExpandCost(build_);
  if (!cost) return std::nullopt;
  const auto currency = CurrencyOfCode(cost->first);
  if (!currency) return std::nullopt;
  return Price{*currency, cost->second};
}

PurchaseRefusal TavernExpansion::Validate() const {
  if (Expanded()) return PurchaseRefusal::AtTop;
  const auto price = ExpandPrice();
  if (!price) return PurchaseRefusal::Unpriced;
  if (UnlockedFacilities(build_) < FacilityLevelUp::TavernBagSize) return PurchaseRefusal::Locked;
  return CheckFunds(0, *price);
}

void TavernExpansion::Apply() {
  PayPrice(*ExpandPrice(), ResType::smallbar_expansion, build_);
  Chapter().SetPlayerTavernBagExpand(true);
}
