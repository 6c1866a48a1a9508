/*
 * Changes the player's data directly for testing. Apply maps one entry to a currency change, a
 * line of soldier statistics, an advert icon or a bulk unlock, and BuildAll fills the chapter
 * record from the building and facility tables. Records and tables are fetched through Require,
 * which throws when one is not loaded. BuildAll writes the data first and notifies and redraws
 * afterwards, so that listeners read the finished state.
 */
#include "academy/debug/DebugTools.h"

#include <stdexcept>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyServices.h"
#include "core/services/GuideServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"

namespace DebugTools {

namespace {
// Turns a missing record into a std::logic_error that names it, so callers can use the reference
// without a null test.
template <class T>
auto& Require(const char* what) {
  auto* p = DatasManager::GetUserData<T>();
  if (!p) throw std::logic_error(std::string(what) + " is not loaded");
  return *p;
}

// The balance receives the full value while the flying icons get the whole part: 2.7 adds 2.7 and
// passes 2 to FlyIcon. The getter and setter are plain function pointers, so one body serves all
// five currencies.
void Add(double (*get)(), void (*set)(double), IconType icon, double v) {
  set(get() + v);
  GameServices::FlyIcon(icon, engine::truncateToInt32(v));
}

// Soldiers already unlocked are reset as well: their level returns to 1, and their experience and
// stars to 0.
void UnlockAllSoldiers() {
  for (auto& s : Require<BeanSolider>("the soldier record").GetSoldierAttrs()) {
    s.IsUnlock = true;
    s.Level = 1;
    s.Exp = 0;
    s.StarLv = 0;
  }
}
}  // namespace

std::optional<std::string> Apply(WindowItemEnum action, double v) {
  // Only the three statistics entries use this; the fraction is cut, so 12.9 asks for level 12.
  const int level = engine::truncateToInt32(v);
  switch (action) {
    case WindowItemEnum::ADDGOLD:
      Add(&DatasManager::PlayerGold, &DatasManager::SetPlayerGold, IconType::Coin, v);
      GameServices::PlayEffect("getcoins");
      return std::nullopt;
    case WindowItemEnum::ADDGEM:
      Add(&DatasManager::PlayerGems, &DatasManager::SetPlayerGems, IconType::Gem, v);
      return std::nullopt;
    case WindowItemEnum::ADDHONOR:
      Add(&DatasManager::PlayerHonor, &DatasManager::SetPlayerHonor, IconType::Honor, v);
      return std::nullopt;
    case WindowItemEnum::ADDSOLIDERSOUL:
      Add(&DatasManager::PlayerSoliderSoul, &DatasManager::SetPlayerSoliderSoul, IconType::Soul, v);
      return std::nullopt;
    case WindowItemEnum::ADDRUNE:
      Add(&DatasManager::PlayerRunes, &DatasManager::SetPlayerRunes, IconType::Rune, v);
      return std::nullopt;
    case WindowItemEnum::TESTPersonHp:
      return engine::format("hp : {0}", Require<DataSolider>("the soldier table").SoliderHp(1, level));
    case WindowItemEnum::TESTPersonAttack:
      return engine::format("attack : {0}", Require<DataSolider>("the soldier table").SoliderAttack(1, level));
    case WindowItemEnum::TESTPersonDef:
      return engine::format("defense : {0}", Require<DataSolider>("the soldier table").SoliderDefense(1, level));
    case WindowItemEnum::TEST:
      engine::Log::info(
          engine::format("----- {0}", Require<DataBuilder>("the building table").GetFuncBuilderSpecialAttributes(5)));
      return std::nullopt;
    case WindowItemEnum::TESTADEXPAND:
      AcademyServices::ShowADIcon(AdvertType::Expand);
      return std::nullopt;
    case WindowItemEnum::TESTADCOIN:
      AcademyServices::ShowADIcon(AdvertType::RewardCoin);
      return std::nullopt;
    case WindowItemEnum::TESTADSPEED:
      AcademyServices::ShowADIcon(AdvertType::Speed);
      return std::nullopt;
    case WindowItemEnum::UpgradeAllToMax:
      BuildAll();
      return std::nullopt;
    case WindowItemEnum::ToggleDebugConsoles:
      return std::nullopt;
    case WindowItemEnum::UnlockAllSoldiers:
      UnlockAllSoldiers();
      return std::nullopt;
    case WindowItemEnum::NONE:
      break;
  }
  // NONE breaks out of the switch and a value without a case passes it by, so both end here.
  // Without a default label the compiler can still warn about an enumerator that has no case.
  throw std::out_of_range("_windowItemEnum");
}

void BuildAll() {
  // All three lookups come before the first write, so a table that is not loaded throws while the
  // chapter is still unchanged.
  BeanChapter& chapter = Require<BeanChapter>("the chapter record");
  const DataBuilder& builders = Require<DataBuilder>("the building table");
  const auto& facilities = Require<DataFacility>("the facility table");
  chapter.SetPlayerTavernBagExpand(true);
  for (const Builder& row : builders.GetAllBuilder()) {
    const int g = row.Group;
    chapter.SetBuilderHasBuilded(g, true);
    chapter.SetHasSeatNumber(g, builders.FuncBuilderSeatNumber(g));
    switch (builders.BuilderType(g)) {
      case BuildType::ClassRoom:
        // The top service-time level is looked up from the current one, so the stored level is
        // read before it is overwritten.
        chapter.SetLearnTimeLv(g, builders.FuncBuilderUsingTimeMaxLv(g, chapter.GetLearnTimeLv(g)));
        chapter.SetBuilderLevel(g, builders.BuilderMaxLv(g));
        // The list is optional: a classroom without facilities gets neither unlocks nor the skill
        // count.
        if (auto list = builders.BuilderHasFacility(g)) {
          for (int f : *list) chapter.SetFacilityIsUnlock(f, true);
          chapter.SetBuildSkillUnLockNum(g, 4);
        }
        break;
      case BuildType::Dormitory:
      case BuildType::DiningDall:
      case BuildType::Tavern:
        if (auto list = builders.BuilderHasFacility(g))
          for (int f : *list) chapter.SetFacilityLevel(f, facilities.GetFacilityMaxLv(f));
        break;
      default:
        break;
    }
  }
  // The loop runs over a copy, so the setters may change the chapter's own staff list without
  // disturbing the iteration.
  if (auto* staff = chapter.GetAllStaff())
    for (const StaffAttr& s : std::vector<StaffAttr>(*staff)) {
      chapter.SetStaffLv(s.BuildGroup, s.StaffGroup, 1);
      chapter.SetStaffDoJob(s.BuildGroup, s.StaffGroup, true);
      chapter.SetHasSpaceNumber(s.BuildGroup, chapter.GetHasSpaceNumber(s.BuildGroup) + 1);
    }
  // This form carries no building ids, and BuildMgr reacts to builds only in the form with ids.
  // The facilities outside the rooms refresh from it; the rooms need the direct call that follows.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::BuilderBuild);
  if (auto* mgr = BuildMgr::Instance) mgr->RefreshAllBuild();
  // The whole guide done: every step's flag and the three advert offers (the HUD reveals its icons).
  auto& prefs = engine::Prefs::current();
  // The loop covers the step values 0 to 7, so a guide step added after them needs a higher bound.
  for (int s = 0; s < 8; ++s) prefs.setInt(GuideStepName(GuideStep(s)), 1);
  prefs.save();
  for (auto t : {AdvertType::Expand, AdvertType::RewardCoin, AdvertType::Speed}) AcademyServices::ShowADIcon(t);
}

}  // namespace DebugTools
