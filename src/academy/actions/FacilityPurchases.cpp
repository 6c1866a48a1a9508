/*
 * Plans and prices the purchases of facilities, seats, service time and the tavern's bag, reading
 * the chapter record and the building tables anew each time. Each Replan first settles state_,
 * then resets purchase_ and fills it only when nothing refuses the purchase. The plan carries
 * closures: store writes the record and, for all but the bag, works out the gain shown afterwards,
 * and report sends the event. Those gain closures write through this, so the action has to stay
 * alive until its store has run.
 */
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

// A building without a facility list reads as an empty one, so Index gives -1 and nothing is
// counted as unlocked.
std::vector<int> FacilityIds(int build) { return Builders().BuilderHasFacility(build).value_or(std::vector<int>{}); }

// Service seconds at the building's level; a level below the first reads as the first, as the rooms serve.
double ServiceSeconds(int build, int level) { return Builders().FuncBuilderUsingTime(build, std::max(1, level)); }
double ServiceSeconds(int build) { return ServiceSeconds(build, Chapter().GetLearnTimeLv(build)); }

// An index outside the list gives the fallback, so a facility with no price or honor row reads as
// 0 instead of reaching past the end.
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

// Index into the price and honor lists, where entry 0 belongs to the step from level 0 to 1. With
// a top level of 3, levels 0, 1 and 2 read entries 0, 1 and 2, and level 3 stays on entry 2. A top
// level of 0 would give -1, which the outer max lifts to 0.
int FacilityLevelUp::Entry() const { return std::max(0, std::min(Level(), TopLevel() - 1)); }

Price FacilityLevelUp::NextPrice() const {
  return {Currency::Gold, EntryOr(Facilities().GetFacilityCost(facility_), Entry(), 0.0)};
}

double FacilityLevelUp::NextHonorNeed() const {
  return EntryOr(Facilities().GetFacilityNeedHonor(facility_), Entry(), 0.0);
}

bool FacilityLevelUp::IsTavern() const { return Builders().BuilderType(build_) == BuildType::Tavern; }

int FacilityLevelUp::Index() const {
  const auto ids = FacilityIds(build_);
  const auto at = std::find(ids.begin(), ids.end(), facility_);
  return at == ids.end() ? -1 : int(at - ids.begin());
}

bool FacilityLevelUp::IsOffered() const {
  const int index = Index();
  if (index < 0) return false;
  if (index > 0 && Chapter().GetFacilityLevel(FacilityIds(build_)[std::size_t(index - 1)]) <= 0) return false;
  // Positions count from 0, so with a bag size of 5 the facilities at 0 to 4 are open and the
  // sixth, at 5, waits for the expansion.
  return !(IsTavern() && index >= TavernBagSize && !Chapter().GetPlayerTavernBagExpand());
}

void FacilityLevelUp::Replan() const {
  // A facility of another building has no level to read.
  const int level = Index() < 0 ? 0 : Level();
  // The order decides the answer: a facility of another building is Locked before its level
  // counts, and one at its top reports AtTop even if the facility before it has no level.
  state_ = Index() < 0           ? PurchaseRefusal::Locked
           : level >= TopLevel() ? PurchaseRefusal::AtTop
           : !IsOffered()        ? PurchaseRefusal::Locked
                                 : PurchaseRefusal::None;
  const bool tavern = IsTavern();
  // Cleared on every call, as the same action plans repeatedly and must not keep closures or
  // prices of an earlier state. The tavern's done is set before the early return, so a refused
  // press still sends ClickBar.
  auto& p = purchase_ = {};
  if (tavern) p.done = [](PurchaseRefusal) { GuideServices::SendEvent("ClickBar"); };
  if (state_ != PurchaseRefusal::None) return;
  const bool unlock = level == 0;
  const Price price = NextPrice();
  const int build = build_, facility = facility_;
  const int next = std::min(level + 1, LevelCap);
  p.buildGroup = build;
  p.honorNeed = NextHonorNeed();
  p.price = price.amount;
  p.currency = price.currency;
  p.resType = tavern ? ResType::tavern : ResType::decoration_upgrade;
  // The tavern's level-ups are free while a guide step runs.
  p.uncheckedInGuide = tavern;
  // The level to write is fixed when planning, so the record gets the level the price was taken
  // for.
  p.store = [this, build, facility, next, unlock, tavern] {
    // The income has to be read before the level is written, since the gain is the difference of
    // the two. Outside the tavern it is scaled to a minute and all seats: 10 more per service at
    // 20 seconds with 4 seats gives 10 * 3 * 4 = 120.
    const double before = FacilityIncome(build);
    Chapter().SetFacilityLevel(facility, next);
    const double added = FacilityIncome(build) - before;
    unlocked_ = unlock;
    gain_ = tavern ? added : added * (60.0 / ServiceSeconds(build)) * Chapter().GetHasSeatNumber(build);
  };
  p.report = [build, facility, next, unlock] {
    OrvMgr::Event_levelup(unlock ? LevelUpType::unlock : LevelUpType::levelup, build, std::to_string(facility), next);
  };
  // Only the first level awards honor; later levels of the facility give 0.
  p.honorAward = unlock ? Facilities().GetFacilityHonorAdd(facility) : 0;
  p.sound = unlock ? "ui_new_specs" : "ui_upgrades";
}

// ---- seats

int SeatPurchase::Seats() const { return Chapter().GetHasSeatNumber(build_); }

int SeatPurchase::SeatCount() const { return Builders().FuncBuilderSeatNumber(build_); }

// The cost is looked up by the number of the seat being bought: with 2 seats owned, that of seat
// 3.
Price SeatPurchase::NextPrice() const { return {Currency::Gold, Builders().FuncBuilderSeatCost(build_, Seats() + 1)}; }

void SeatPurchase::Replan() const {
  const int seat = Seats() + 1;
  state_ = Seats() >= SeatCount() ? PurchaseRefusal::AtTop : PurchaseRefusal::None;
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  const int build = build_;
  p.buildGroup = build;
  p.price = NextPrice().amount;
  p.resType = ResType::seat_upgrade;
  p.store = [this, build, seat] {
    Chapter().SetHasSeatNumber(build, seat);
    // One seat's share only: an income of 10 per service at 30 seconds gives 20 a minute.
    gain_ = FacilityIncome(build) * 60.0 / ServiceSeconds(build);
  };
  p.report = [build, seat] { OrvMgr::Event_levelup(LevelUpType::seat_levelup, build, "-1", seat); };
  p.honorAward = Builders().FuncBuilderSeatHonorAward(build, seat);
  p.sound.clear();
}

// ---- service time

int ServiceTimeUpgrade::Level() const { return Chapter().GetLearnTimeLv(build_); }

int ServiceTimeUpgrade::TopLevel() const { return Builders().FuncBuilderUsingTimeMaxLv(build_, Level()); }

Price ServiceTimeUpgrade::NextPrice() const {
  // The cost row is that of the level being left, whereas the honor award in Replan is that of the
  // level reached.
  return {Currency::Gold, Builders().FuncBuilderUsingTimeCost(build_, Level())};
}

// The leading :: picks the helper above; a plain call would find this member, which takes no
// argument.
double ServiceTimeUpgrade::ServiceSeconds() const { return ::ServiceSeconds(build_); }

void ServiceTimeUpgrade::Replan() const {
  const int level = Level();
  const int next = level + 1;
  state_ = level >= TopLevel() ? PurchaseRefusal::AtTop : PurchaseRefusal::None;
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  const int build = build_;
  p.buildGroup = build;
  p.price = NextPrice().amount;
  p.resType = ResType::time_upgrade;
  p.store = [this, build, level, next] {
    Chapter().SetLearnTimeLv(build, next);
    // Extra services per minute on one seat: going from 30 to 20 seconds gives 3 - 2 = 1. Both
    // levels are named explicitly because the record already holds the new one here.
    const double perSeat = 60.0 / ::ServiceSeconds(build, next) - 60.0 / ::ServiceSeconds(build, level);
    gain_ = FacilityIncome(build) * Chapter().GetHasSeatNumber(build) * perSeat;
  };
  p.report = [build, next] { OrvMgr::Event_levelup(LevelUpType::time_levelup, build, "-1", next); };
  p.honorAward = Builders().FuncBuilderUsingTimeHonorAward(build, next);
  p.sound = "ui_upgrades";
}

// ---- tavern bag

bool TavernExpansion::Expanded() const { return Chapter().GetPlayerTavernBagExpand(); }

std::optional<Price> TavernExpansion::ExpandPrice() const {
  const auto cost = Builders().BuilderExpandCost(build_);
  if (!cost) return std::nullopt;
  // The row holds a currency code; one that maps to no currency gives no price, which Replan turns
  // into Unpriced.
  const auto currency = CurrencyOfCode(cost->first);
  if (!currency) return std::nullopt;
  return Price{*currency, cost->second};
}

void TavernExpansion::Replan() const {
  const auto price = ExpandPrice();
  // An expansion already bought wins over a missing price, and a missing price over a bag not yet
  // full. None therefore implies that price holds a value, which the dereferences below need.
  state_ = Expanded()                                                    ? PurchaseRefusal::AtTop
           : !price                                                      ? PurchaseRefusal::Unpriced
           : UnlockedFacilities(build_) < FacilityLevelUp::TavernBagSize ? PurchaseRefusal::Locked
                                                                         : PurchaseRefusal::None;
  auto& p = purchase_ = {};
  if (state_ != PurchaseRefusal::None) return;
  p.buildGroup = build_;
  p.price = price->amount;
  p.currency = price->currency;
  p.resType = ResType::smallbar_expansion;
  p.store = [] { Chapter().SetPlayerTavernBagExpand(true); };
  p.sound.clear();
}
