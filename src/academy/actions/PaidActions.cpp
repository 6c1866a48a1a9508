/*
 * Checks and runs the paid upgrades of buildings, seats, service time, teachers and skills.
 * Validate and Apply both start with Replan and then act on state_ and purchase_: any state but
 * None refuses, otherwise the plan is checked or handed to RunPurchase. The constructors here read
 * the record and tables and either leave with a refusal or fill in price, currency and closures.
 * The closures hold copies of the ids and levels read at that moment, so they write the step that
 * was priced and do not need the action itself.
 */
#include "academy/actions/PaidActions.h"

#include <algorithm>

#include "academy/scene/AcademyServices.h"
#include "academy/staff/TeacherMgr.h"
#include "core/services/HudServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/values/Format.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataFacility& Facilities() { return *DatasManager::GetUserData<DataFacility>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }

// Teacher rows name the currency: 0 gold, 1 gems.
UpgradeCurrency CurrencyOf(int type) { return type == 1 ? UpgradeCurrency::Gems : UpgradeCurrency::Gold; }

// Slots are numbered from 1, so a level-up looks at slots 1 to 4; the special skill is priced
// separately, as slot 5.
constexpr int kSkillSlots = 4;

}  // namespace

// Gives the record just before the first one that is shown in the list and still locked: with two
// unlocked records and a locked, shown third, the second. Locked records that are not shown do not
// end the search. If none ends it the last record is returned, and 0 when the building has none.
int CurrentFacility(int build) {
  auto records = Chapter().GetFacilityAttrsByBuild(build);
  if (!records || records->empty()) return 0;
  const auto& list = *records;
  // Starts at 1 so that p - 1 exists; the first record is never tested and serves as the current
  // one even while locked.
  for (std::size_t p = 1; p < list.size(); ++p)
    if (Facilities().GetFacilityShowInList(list[p]->FacilityGroup) && !list[p]->FacilityIsUnlock)
      return list[p - 1]->FacilityGroup;
  return list.back()->FacilityGroup;
}

UpgradeRefusal PaidAction::Validate() const {
  Replan();
  if (state_ != UpgradeRefusal::None) return state_;
  // Comes after the state test, so a running guide step skips the honor and balance check but
  // cannot get past a top level or a closed purchase.
  if (purchase_.uncheckedInGuide && GuideServices::IsRunGuide()) return UpgradeRefusal::None;
  return CheckUpgrade(purchase_.honorNeed, purchase_.price, purchase_.currency);
}

UpgradeRefusal PaidAction::Apply(const PurchaseHooks& ui) const {
  Replan();
  // A refused plan never reaches RunPurchase, yet the press is still announced: the guide gets
  // closedEvent_ if one is set, and done learns the reason.
  if (state_ != UpgradeRefusal::None) {
    if (!closedEvent_.empty()) GuideServices::SendEvent(closedEvent_);
    if (purchase_.done) purchase_.done(state_);
    return state_;
  }
  // The plan is copied: a step that plans again (a refresh reading the action) cannot change it under the run.
  const Purchase plan = purchase_;
  return RunPurchase(plan, ui);
}

LevelUpAction::LevelUpAction(int build) {
  const int lv = level_ = Chapter().GetBuilderLevel(build);
  // Set before the first return, so that a press at the top level still has its event to send.
  closedEvent_ = "ClickUpgrade";
  if (lv >= Tables().BuilderMaxLv(build)) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  // Known before anything changes: the first facility of the table opening at lv + 1.
  if (auto ids = Tables().BuilderHasFacility(build))
    for (int id : *ids)
      if (Facilities().GetFacilityUnlockLv(id) == lv + 1) {
        // Only the first match in table order is opened by this level. When there is none, store
        // and report take the 0 as nothing to unlock.
        unlocks_ = id;
        break;
      }
  const int have = Chapter().GetBuildSkillUnLockNum(build);
  // There is no break, so the highest slot that qualifies wins and is stored as the new count.
  // With 1 slot revealed, slots opening at levels 2, 5, 5 and 9 and a step from 4 to 5, slots 2
  // and 3 qualify and reveals_ ends at 3.
  for (int i = 1; i <= kSkillSlots; ++i)
    if (lv + 1 >= Tables().GetFuncBuilderAttributesUnlockLevel(build, i) && have < i) reveals_ = i;

  auto& p = purchase_;
  p.buildGroup = build;
  p.guideEvent = "ClickUpgrade";
  // Honor need and cost are looked up by the level being left, the honor award further down by the
  // level reached.
  p.honorNeed = Tables().FuncBuilderNeedHonor(build, lv);
  p.price = Tables().FuncBuilderLvUpCost(build, lv);
  p.resType = ResType::course_upgrade;
  p.freeInGuide = true;
  p.store = [build, lv, unlocks = unlocks_, reveals = reveals_] {
    Chapter().SetBuilderLevel(build, lv + 1);
    OrvMgr::OnEventBuildUpgrade(build, lv + 1);
    if (unlocks) Chapter().SetFacilityIsUnlock(unlocks, true);
    if (reveals) Chapter().SetBuildSkillUnLockNum(build, reveals);
  };
  p.report = [build, lv, unlocks = unlocks_] {
    // Looked up when the report runs instead of when planning, so an unlock that store has written
    // by then is taken into account.
    const int f = CurrentFacility(build);
    if (unlocks) {
      const double honor = Facilities().GetFacilityHonorAdd(f);
      DatasManager::SetPlayerHonor(DatasManager::PlayerHonor() + honor);
      OrvMgr::Event_starup(build);
      // The balance gets the exact honor while the icon takes a whole number: 12.7 adds 12.7 and
      // flies 12.
      GameServices::FlyIcon(IconType::Honor, engine::truncateToInt32(honor));
      OrvMgr::Event_levelup(LevelUpType::unlock, build, std::to_string(f), lv + 1);
    } else {
      OrvMgr::Event_levelup(LevelUpType::levelup, build, std::to_string(f), lv + 1);
    }
  };
  p.honorAward = Tables().FuncBuildHonorAward(build, lv + 1);
  p.sound = unlocks_ ? "ui_Newfacility" : "ui_upgrades";
}

AddSeatAction::AddSeatAction(int build) {
  const int n = Chapter().GetHasSeatNumber(build);
  closedEvent_ = "ClickUpgradeSeat";
  // At the full seat count the plan stays unfilled, because the table is asked for the price of
  // seat n + 1.
  if (n >= Tables().FuncBuilderSeatNumber(build)) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  const int next = n + 1;
  auto& p = purchase_;
  p.buildGroup = build;
  p.guideEvent = "ClickUpgradeSeat";
  p.price = Tables().FuncBuilderSeatCost(build, next);
  p.resType = ResType::seat_upgrade;
  p.freeInGuide = true;
  p.store = [build, next] { Chapter().SetHasSeatNumber(build, next); };
  p.report = [build, next] {
    OrvMgr::Event_levelup(LevelUpType::seat_levelup, build, "-1", next);
    OrvMgr::OnEventBuildSeat(build, next);
  };
  p.honorAward = Tables().FuncBuilderSeatHonorAward(build, next);
  p.sound.clear();
}

ServiceTimeAction::ServiceTimeAction(int build) {
  const int tl = level_ = Chapter().GetLearnTimeLv(build);
  closedEvent_ = "ClickUpgradeSpeed";
  // The maximum is asked for with the current level, as it depends on that level and may differ
  // after an upgrade.
  if (tl >= Tables().FuncBuilderUsingTimeMaxLv(build, tl)) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  auto& p = purchase_;
  p.buildGroup = build;
  p.guideEvent = "ClickUpgradeSpeed";
  p.price = Tables().FuncBuilderUsingTimeCost(build, tl);
  p.resType = ResType::time_upgrade;
  p.freeInGuide = true;
  p.store = [build, tl] { Chapter().SetLearnTimeLv(build, tl + 1); };
  p.report = [build, tl] {
    // Reports the seconds of the new level, named explicitly so the value does not depend on
    // whether the record has been written yet.
    OrvMgr::OnEventBuildServeTime(build, float(Tables().FuncBuilderUsingTime(build, tl + 1)));
    OrvMgr::Event_levelup(LevelUpType::time_levelup, build, "-1", tl + 1);
  };
  p.honorAward = Tables().FuncBuilderUsingTimeHonorAward(build, tl + 1);
}

HireTeacherAction::HireTeacherAction(int g) {
  const int need = Teachers().GetNeedBuildUnlock(g);
  const int n = int(Teachers().GetTheachers(g).size());
  // An unbuilt building or too little honor refuses without an event; only a building level that
  // is too low, tested next, sets ClickTeacher.
  if (!Chapter().GetBuilderHasBuilded(need) || Teachers().GetNeedHonor(g) > DatasManager::PlayerHonor()) {
    state_ = UpgradeRefusal::Closed;
    return;
  }
  if (Chapter().GetBuilderLevel(need) < Teachers().GetNeedBuildLv(g, 0)) {
    state_ = UpgradeRefusal::Closed;
    closedEvent_ = "ClickTeacher";
    return;
  }
  const auto [type, cost] = Teachers().GetLvUpCost(g, 0);
  auto& p = purchase_;
  p.buildGroup = need;
  p.guideEvent = "ClickTeacher";
  // While a guide step runs the hire is neither checked against the balance nor paid.
  p.price = GuideServices::IsRunGuide() ? 0 : cost;
  p.currency = CurrencyOf(type);
  p.freeInGuide = true;
  p.resType = ResType::teacher_unlock;
  // Levels index the teacher's rows, so n rows end at level n - 1. Hiring writes level 1, held to
  // that last row.
  p.store = [g, n] { Chapter().SetTeacherLevel(g, std::min(1, n - 1)); };
  p.report = [g] { OrvMgr::OnEventUnlockTeacher(g); };
  p.sound = "ui_card_play";
}

RaiseTeacherAction::RaiseTeacherAction(int g, int build) {
  const int need = Teachers().GetNeedBuildUnlock(g);
  const int lv = Chapter().GetTeacherLevel(g);
  const int n = int(Teachers().GetTheachers(g).size());
  // With 4 rows the levels run from 0 to 3, and level 3 has no next row to price.
  if (lv >= n - 1) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  // The level requirement is read from the building the teacher needs, while the purchase is
  // booked under the build passed in; the two may differ.
  if (Chapter().GetBuilderLevel(need) < Teachers().GetNeedBuildLv(g, lv)) {
    state_ = UpgradeRefusal::Closed;
    return;
  }
  const auto [type, cost] = Teachers().GetLvUpCost(g, lv);
  auto& p = purchase_;
  p.buildGroup = build;
  p.price = cost;
  p.currency = CurrencyOf(type);
  p.resType = ResType::teacher_upgrade;
  p.store = [g, lv, n] { Chapter().SetTeacherLevel(g, std::min(lv + 1, n - 1)); };
}

ClassTeacherAction::ClassTeacherAction(int build) {
  const int teacher = Teachers().GetTheachersGroupOnBuildId(Tables().FuncBuildType(build));
  // A group of 0 or less means that no teacher belongs to this building's type, so there is
  // nothing to sell.
  if (teacher <= 0) {
    state_ = UpgradeRefusal::Closed;
    return;
  }
  const int lv = Chapter().GetTeacherLevel(teacher);
  const int n = int(Teachers().GetTheachers(teacher).size());
  if (lv >= n - 1) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  const auto [type, cost] = Teachers().GetLvUpCost(teacher, lv);
  auto& p = purchase_;
  p.buildGroup = build;
  p.guideEvent = "Click";
  p.price = cost;
  p.currency = CurrencyOf(type);
  // Booked as an unlock only for a first level paid in gold; a first level paid in gems counts as
  // an upgrade.
  p.resType = lv == 0 && type == 0 ? ResType::teacher_unlock : ResType::teacher_upgrade;
  p.store = [teacher, build, lv, n] {
    // Level 0 means the teacher is not hired yet, so this purchase also announces the hire; later
    // levels only write the level.
    if (lv == 0) {
      auto& list = TeacherMgr::TeacherGroups;
      if (std::find(list.begin(), list.end(), build) == list.end()) list.push_back(build);
      OrvMgr::OnEventUnlockTeacher(teacher);
    }
    Chapter().SetTeacherLevel(teacher, std::min(lv + 1, n - 1));
  };
}

SpecialSkillAction::SpecialSkillAction(int build) {
  if (Chapter().GetBuildSpecialSkillUnLock(build)) {
    state_ = UpgradeRefusal::AtTop;
    return;
  }
  const auto [type, cost] = Tables().GetFuncBuilderAttributesUnlockCost(build, 5);
  // Other currency codes have to be turned away here, since the choice below would treat any code
  // but 1 as gold.
  if (type != 0 && type != 1) {
    state_ = UpgradeRefusal::Closed;
    return;
  }
  auto& p = purchase_;
  p.buildGroup = build;
  p.price = cost;
  p.currency = type == 1 ? UpgradeCurrency::Gems : UpgradeCurrency::Gold;
  p.resType = ResType::course_buff_unlock;
  p.reportSpend = type == 1;
  p.store = [build] { Chapter().SetBuildSpecialSkillUnLock(build, true); };
  // The window plays the gem sound once it has shown the bought skill.
  p.sound.clear();
  // Too few gems opens the shop and too little gold shows a tip; for any other reason this handler
  // does nothing.
  p.refused = [](UpgradeRefusal why) {
    if (why == UpgradeRefusal::Gems) HudServices::ShowShop(3);
    if (why == UpgradeRefusal::Gold) HudServices::ShowTipKey("key_136");
  };
}
