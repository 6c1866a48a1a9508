// The economy rules of DatasManager: study income and success odds, income per minute, online and offline income,
// advancement rates and times, damage, combat power, and the main-task progress check.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/buildings/DataRunes.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/economy/IncomeAdditions.h"
#include "data/records/BeanChapter.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/tables/CellLists.h"
#include "data/tables/DataMonster.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSolider.h"
#include "data/tables/DataTasks.h"
#include "engine/values/Format.h"

namespace {

// Turns a missing bean into an exception at the place of use, so the formulas below can work with
// a reference and need no null test. The message takes its name from T::ClassName.
template <class T>
T& RequireBean() {
  T* t = DatasManager::GetUserData<T>();
  if (!t) throw NullReferenceException(std::string("'") + T::ClassName + "'not found: the chapter is not loaded");
  return *t;
}

// The desk fee shares the online package bonus and the advert boost with the study income.
struct Additions : IIncomeAdditions {
  double AdditionOnLineInCome() const override { return DatasManager::AdditionOnLineInCome(); }
  int AdditionAds() const override { return DatasManager::AdditionAds(); }
};
// One object without state serves the whole program. Its address also acts as an identity:
// ClearMainTaskCache compares it with the installed source before withdrawing it.
Additions additions;

// Online-income packages whose bonus raises study and facility income.
constexpr int kOnlinePackages[] = {11, 12};

// A value already rounded to one decimal, cut (not rounded) to one decimal. Cutting the decimal text rather than
// the binary value keeps 2.3 at 2.3 (2.3 x 10 is 22.999... in binary).
double CutToOneDecimal(double v) {
  // Six decimals are printed and the text is cut one character after the point: 2.3 becomes
  // "2.300000", the point is at index 1, three characters stay, and "2.3" is read back.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  std::string s(text);
  auto dot = s.find('.');
  if (dot != std::string::npos && dot + 2 < s.size()) s.resize(dot + 2);
  return std::stod(s);
}

// How many entries of a ";" list of ids satisfy the test; an entry that is no number is a format failure.
template <class Pred>
int CountListed(const std::string& list, Pred pred) {
  // Each entry goes through GroupKey before the test sees it. Whether an id without a save record
  // counts as a miss or throws is up to the test that is passed in.
  int n = 0;
  for (auto id : CellLists::Split(list))
    if (pred(GroupKey(id))) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- caches

void DatasManager::InitAboutMainTask() {
  // Stores whatever GetUserData answers, null included. A table missing here shows up later:
  // MainTaskProgress returns at once without its task table, while CachedBuilder and CachedChapter
  // throw. The cached pointers do not follow a later reload, so this has to run again after one.
  taskCache_ = GetUserData<DataTasks>();
  builderCache_ = GetUserData<DataBuilder>();
  chapterCache_ = GetUserData<BeanChapter>();
  IncomeAdditions::Install(&additions);
}

// The source is withdrawn only if it is still the one from this file, so a different source
// installed in the meantime stays in place.
void DatasManager::ClearMainTaskCache() {
  taskCache_ = nullptr;
  builderCache_ = nullptr;
  chapterCache_ = nullptr;
  if (IncomeAdditions::Installed() == &additions) IncomeAdditions::Install(nullptr);
}

// The income formulas read the tables through this and CachedChapter, so they need
// InitAboutMainTask first. Formulas that use RequireDataTable and RequireBean do not depend on
// that order.
const DataBuilder& DatasManager::CachedBuilder() {
  if (!builderCache_) throw std::logic_error("the building table is asked for before InitAboutMainTask");
  return *builderCache_;
}

BeanChapter& DatasManager::CachedChapter() {
  if (!chapterCache_) throw std::logic_error("the chapter record is asked for before InitAboutMainTask");
  return *chapterCache_;
}

// ---------------------------------------------------------------- study income and odds

double DatasManager::AdditionRuneIncome() { return DataRunes::ChapterBonus(5) / 100.0; }

// Goes from the building to its type, from the type to the teacher group, and from there to the
// bonus at the teacher's saved level. The table holds percent, the result is a fraction: 25
// becomes 0.25.
double DatasManager::AdditionTeacher(GroupKey build) {
  const int teacher = RequireDataTable<DataTeacher>().GetTheachersGroupOnBuildId(CachedBuilder().FuncBuildType(build));
  return CachedChapter().GetTeacherIncomeAddition(teacher) / 100.0;
}

// A locked skill answers 0 before the attribute table is asked. A building without a save record
// throws in GetBuildSpecialSkillUnLock.
double DatasManager::AdditionSpecialSkill(GroupKey build) {
  if (!CachedChapter().GetBuildSpecialSkillUnLock(build)) return 0;
  return CachedBuilder().GetFuncBuilderAttributesInComeAddtion(build, 5) / 100.0;
}

// The bonuses of the packages add up before the division: 50 and 100 percent together give 150,
// returned as 1.5.
double DatasManager::AdditionOnLineInCome() {
  BeanShop& shop = RequireBean<BeanShop>();
  const DataShop& table = RequireDataTable<DataShop>();
  double bonus = 0;
  for (int item : kOnlinePackages)
    if (shop.GetShopPackageIsBuy(item)) bonus += table.ShopItemOnLineIncomeBonus(item);
  return bonus / 100.0;
}

// The 1 is added to the income factor as a full extra 100 percent, so with no other bonus an
// income doubles. Owning either package is enough to give 0, whatever advert time is left.
int DatasManager::AdditionAds() {
  BeanShop& shop = RequireBean<BeanShop>();
  for (int item : kOnlinePackages)
    if (shop.GetShopPackageIsBuy(item)) return 0;  // the package replaces the advert boost
  return RequireBean<BeanPlayerInfo>().DoubleIncomeTime() >= 1 ? 1 : 0;
}

// The bonuses are added to each other and then applied once, not multiplied in turn. With a base
// of 100, runes 0.1, teacher 0.2 and the advert boost 1, the factor is 2.3 and the result 230.
double DatasManager::FuncBuilderStudyCost(GroupKey build, int level) {
  const double base = CachedBuilder().FuncBuilderInCome(build, level);
  return base * (1 + AdditionRuneIncome() + AdditionTeacher(build) + AdditionSpecialSkill(build) +
                 AdditionOnLineInCome() + AdditionAds());
}

double DatasManager::FuncBuilderStudySuccessOdds(GroupKey build, int /*level*/) {
  const DataBuilder& builder = RequireDataTable<DataBuilder>();
  const DataFacility& facilities = RequireDataTable<DataFacility>();
  BeanChapter& chapter = RequireBean<BeanChapter>();
  // Only unlocked facilities make the study harder; a building without a facility list keeps a
  // difficulty of 0. With difficulty 30, runes 5 and teacher 10 the odds are 85; with 30, 20 and
  // 20 the sum of 110 is cut to 100.
  double difficulty = 0;
  if (auto ids = builder.BuilderHasFacility(build))
    for (int id : *ids)
      if (chapter.GetFacilityIsUnlock(id)) difficulty += facilities.GetFacilityStudyDifficulty(id);
  const int teacher = RequireDataTable<DataTeacher>().GetTheachersGroupOnBuildId(builder.FuncBuildType(build));
  const double odds = 100 - difficulty + DataRunes::ChapterBonus(3) + chapter.GetTeacherSuccessOddAddition(teacher);
  return odds > 100 ? 100 : odds;
}

// ---------------------------------------------------------------- income per minute, online, offline

double DatasManager::AllBuildfInCome() const {
  // Income per minute of the standing buildings. The study fee and GetFacilityIncome already
  // contain the online package bonus and the advert boost, so neither may be applied again to this
  // result.
  const DataBuilder& builder = CachedBuilder();
  BeanChapter& chapter = CachedChapter();
  double classrooms = 0;
  for (const Builder& row : builder.GetAllBuilder()) {
    if (row.BuildType != int(BuildType::ClassRoom) || !chapter.GetBuilderHasBuilded(row.Group)) continue;
    const int seats = chapter.GetHasSeatNumber(row.Group);
    if (seats <= 0) continue;
    // A classroom without a service time at its level serves nobody: it earns nothing (no division by 0).
    const int timeLv = chapter.GetLearnTimeLv(row.Group);
    if (!builder.GetFuncBuilderServerTime(row.Group, timeLv)) continue;
    double seconds = 0;
    // The exception is caught per classroom, so one bad service time drops that classroom from the
    // sum and the others still count.
    try {
      seconds = builder.FuncBuilderUsingTime(row.Group, timeLv);
    } catch (const DataError&) {
      continue;  // a service time that is not above 0
    }
    // 60 / seconds is the number of students one seat serves in a minute. A fee of 10, a service
    // time of 30 seconds and 4 seats give 10 * 2 * 4 = 80 per minute.
    classrooms += FuncBuilderStudyCost(row.Group, chapter.GetBuilderLevel(row.Group)) * 60 / seconds * seats;
  }
  double facilities = 0;
  for (BuildType type : {BuildType::DiningDall, BuildType::Dormitory})
    for (const Builder& row : builder.GetAllBuilder())
      if (row.BuildType == int(type) && chapter.GetBuilderHasBuilded(row.Group))
        facilities += chapter.GetFacilityIncome(row.Group);
  // Dining halls and dormitories enter at a fifth of their facility income: 500 adds 100. A
  // standing one without a facility list makes GetFacilityIncome throw, which ends the whole
  // calculation.
  return classrooms + 0.2 * facilities;
}

double DatasManager::OnLineInComeByMinute(int minutes) { return RequireInstance().AllBuildfInCome() * minutes; }

// The scene's rate is a percentage of the normal income, and the rune bonus is applied to the
// reduced amount. At rate 50, 120 minutes and 80 per minute, a is 4800; a rune bonus of 10 makes
// it 5280.
double DatasManager::OffLineInCome(double minutes) {
  const double rate = RequireDataTable<DataScenes>().SceneOffLineRate(CurrentScene);
  const double a = rate / 100 * minutes * RequireInstance().AllBuildfInCome();
  return a + a * (DataRunes::ChapterBonus(15) / 100.0);
}

// These three give the full facility income of one building, without the factor 0.2 that
// AllBuildfInCome applies.
double DatasManager::DiningHallInCome(GroupKey build) const { return CachedChapter().GetFacilityIncome(build); }
double DatasManager::DormitoryInCome(GroupKey build) const { return CachedChapter().GetFacilityIncome(build); }
double DatasManager::TavernInCome(GroupKey build) const { return CachedChapter().GetFacilityIncome(build); }

DatasManager& DatasManager::RequireInstance() {
  if (!Instance) throw std::logic_error("DatasManager is not created");
  return *Instance;
}

// ---------------------------------------------------------------- advancement

double DatasManager::FuncBuilderAdvancedAddtion(GroupKey build, int level) {
  // Collects the rows unlocked at this level in table order. All but the last count at once; the
  // last counts only with the special skill. If rows worth 1, 2 and 4 are open, the sum is 3, or 7
  // with the skill.
  std::vector<const FuncBuilderAttributes*> open;
  for (const FuncBuilderAttributes* a : RequireDataTable<DataBuilder>().GetFuncBuilderAttributesOnBuild(build))
    if (a->UnlockLv <= level) open.push_back(a);
  if (open.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i + 1 < open.size(); ++i) sum += open[i]->AdvancedAddtion;
  if (RequireBean<BeanChapter>().GetBuildSpecialSkillUnLock(build)) sum += open.back()->AdvancedAddtion;
  return sum;
}

// Adds three parts: the linked buildings that stand, each at its level, the rate of the first hall
// that lists the soldier, and the rune bonus. Linked buildings that are not built are passed over.
double DatasManager::GetSoliderAdvanceRate(GroupKey soldier) {
  BeanChapter& chapter = RequireBean<BeanChapter>();
  double rate = 0;
  for (const std::string& b : RequireDataTable<DataSolider>().SoliderAdvanceRateLinkBuilder(soldier))
    if (chapter.GetBuilderHasBuilded(b)) rate += FuncBuilderAdvancedAddtion(b, chapter.GetBuilderLevel(b));
  // A soldier group is one whole entry of a hall's list: group 1 is not group 11.
  bool found = false;
  for (const AdvancedBuilder& row : RequireDataTable<DataBuilder>().GetAllAdvancedBuilders()) {
    // An entry that is no integer is skipped here, not reported as CountListed does. For soldier
    // 11 the list "1;11" fails on the first entry and matches on the second; the outer loop then
    // stops too, so later halls add nothing.
    for (auto entry : CellLists::Split(row.SoldierGroup)) {
      auto id = engine::json::parseInteger(entry);
      if (id && *id == soldier.value) {
        rate += row.AdvancedRate;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  return rate + DataRunes::ChapterBonus(7);
}

std::map<std::string, double> DatasManager::AdvanceRate(GroupKey build) {
  std::map<std::string, double> rates;
  for (const std::string& group : RequireDataTable<DataBuilder>().BuilderAdvancedSolderGroup(build)) {
    // A group listed twice for one building is treated as a data error and not silently
    // overwritten.
    if (rates.count(group))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + group);
    rates[group] = GetSoliderAdvanceRate(group);
  }
  return rates;
}

double DatasManager::GetAdvanceRate(GroupKey build) {
  const DataBuilder& builder = RequireDataTable<DataBuilder>();
  const DataSolider& soldiers = RequireDataTable<DataSolider>();
  BeanChapter& chapter = RequireBean<BeanChapter>();
  // Starts from the hall's own base rate. A building linked to two of the hall's soldier groups is
  // added once for each of them.
  double rate = builder.BuilderAdvancedBaseRate(build);
  for (const std::string& group : builder.BuilderAdvancedSolderGroup(build))
    for (const std::string& b : soldiers.SoliderAdvanceRateLinkBuilder(group))
      rate += FuncBuilderAdvancedAddtion(b, chapter.GetBuilderLevel(b));
  return rate;
}

// The first model of type USETIME decides, and a hall without one answers 0. Level 1 gives the
// plain base time: with base 60 and a step of 5, level 3 gives 60 - 5 * 2 = 50.
double DatasManager::GetAdvanceTime(GroupKey build) {
  const DataBuilder& builder = RequireDataTable<DataBuilder>();
  auto models = builder.BuilderHasAdvancedModel(build);
  if (!models) return 0;
  for (int id : *models) {
    if (builder.GetAdvancedModelType(id) != AdvanceModelType::USETIME) continue;
    const int timeLv = RequireBean<BeanChapter>().GetAdvancedBuilderTimeLv(build);
    return builder.GetAdvancedModelBaseTime(id) - builder.GetAdvancedModelTimeAddtion(id) * (timeLv - 1);
  }
  return 0;
}

// ---------------------------------------------------------------- damage and combat power

namespace {
// A hit always hurts a little unless attack and defence cancel out exactly.
double HitDamage(double raw) { return raw < 0 ? 1 : raw; }
}  // namespace

// The attack surplus is scaled by the difference of the two percentages. Attack 120 against
// defence 20, with 150 damage bonus and 50 reduction, gives 100 * 2 = 200. A negative product
// becomes 1.
double DatasManager::PersonDamage(GroupKey soldier, int soldierLv, GroupKey monster, int monsterLv) const {
  const DataSolider& s = RequireDataTable<DataSolider>();
  const DataMonster& m = RequireDataTable<DataMonster>();
  const double raw =
      (s.SoliderAttack(soldier, soldierLv) - m.MonsterDefense(monster, monsterLv)) *
      (1 + (s.SoliderDamageAdd(soldier, soldierLv) - m.MonsterDamageReduction(monster, monsterLv)) / 100);
  return HitDamage(raw);
}

// The mirror of PersonDamage: the monster's attack and damage bonus meet the soldier's defence and
// reduction. A change to the shape of one formula has to be made in both.
double DatasManager::MonsterDamage(GroupKey monster, int monsterLv, GroupKey soldier, int soldierLv) const {
  const DataSolider& s = RequireDataTable<DataSolider>();
  const DataMonster& m = RequireDataTable<DataMonster>();
  const double raw =
      (m.MonsterAttack(monster, monsterLv) - s.SoliderDefense(soldier, soldierLv)) *
      (1 + (m.MonsterDamageAdd(monster, monsterLv) - s.SoliderDamageReduction(soldier, soldierLv)) / 100);
  return HitDamage(raw);
}

// isPerson describes the attacker and so decides which table each key and level is looked up in:
// true means a soldier hits a monster, false the reverse.
double DatasManager::Damage(GroupKey attacker, int attackerLv, GroupKey defender, int defenderLv, bool isPerson) const {
  return isPerson ? PersonDamage(attacker, attackerLv, defender, defenderLv)
                  : MonsterDamage(attacker, attackerLv, defender, defenderLv);
}

double DatasManager::GetCombatPower() const {
  const DataSolider& table = RequireDataTable<DataSolider>();
  BeanSolider& soldiers = RequireBean<BeanSolider>();
  // Worked out from the tables and saved levels on each call; locked soldiers add nothing.
  double power = 0;
  for (const Solider& row : table.GetSolders())
    if (soldiers.GetSoliderIsUnlock(row.Group))
      power += table.SoliderPower(row.Group, soldiers.GetSoliderLv(row.Group));
  return power;
}

// ---------------------------------------------------------------- main-task progress

void DatasManager::MainTaskProgress(MainTaskType type) {
  // Without a cached task table there is nothing to measure, so the call ends quietly, before
  // CachedBuilder could throw.
  if (!taskCache_) return;
  const auto& byKind = taskCache_->GetMainTasks();
  auto it = byKind.find(std::string(MainTaskTypeName(type)));
  if (it == byKind.end()) return;
  const int kind = int(type);
  if (kind < 1 || kind > 11) return;
  const DataBuilder& builder = CachedBuilder();
  BeanChapter& chapter = CachedChapter();

  for (const MainTask& task : it->second) {
    // A finished task is not measured again, so spending gold later does not undo it. The order
    // matters: GetMainTaskFinish creates a missing task record, and a hidden task is skipped
    // before that happens.
    if (!taskCache_->GetTaskCanShow(task.Group) || chapter.GetMainTaskFinish(task.Group)) continue;
    const double target = task.TaskTarget0;
    const std::string& id1 = task.BuildGroup;
    const std::string& id2 = task.FacilityGroup;
    double progress = 0;
    bool done = false;
    switch (type) {
      case MainTaskType::BuilderLevel:
        // For group "4" the level is the chapter's publicity level, which is why SetPublicityLv
        // also starts a BuilderLevel check.
        progress = id1 == "4" ? chapter.GetPublicityLv() : chapter.GetBuilderLevel(id1);
        done = target <= progress;
        break;
      case MainTaskType::BuilderSeatNumber:
        progress = chapter.GetHasSeatNumber(id1);
        done = target <= progress;
        break;
      case MainTaskType::BuilderServerTime:
        progress =
            CutToOneDecimal(engine::roundHalfEven(builder.FuncBuilderUsingTime(id1, chapter.GetLearnTimeLv(id1)), 1));
        // Values come in steps of 0.1, so a tolerance of 0.01 absorbs binary noise without
        // accepting a neighbour: 2.3 meets a target of 2.3, 2.4 does not.
        done = std::fabs(progress - target) < 0.01;
        break;
      case MainTaskType::NewBuilder:
        progress = CountListed(id1, [&](GroupKey b) { return chapter.GetBuilderHasBuilded(b); });
        done = target <= progress;
        break;
      case MainTaskType::GetHonors:
        // Fractions do not count towards the target: 99.9 honor is 99 and misses a target of 100.
        progress = std::trunc(PlayerHonor());
        done = target <= progress;
        break;
      case MainTaskType::InComes:
        // Narrowed to float before the comparison, so the value compared is the one
        // SetMainTaskProgress stores. Large amounts lose their last digits: 16777217 becomes
        // 16777216.
        progress = float(PlayerGold());
        done = target <= progress;
        break;
      case MainTaskType::FacilityUnlockNumber:
        // Unlike an unbuilt or unknown building, a listed facility without a save record throws
        // here.
        progress = CountListed(id2, [&](GroupKey f) { return chapter.GetFacilityIsUnlock(f); });
        done = target <= progress;
        break;
      case MainTaskType::HasStaffNumber: {
        int working = 0;
        for (const BaseBuilder* desk : builder.GetBaseBuilders(id1))
          if (chapter.GetStaffDoJob(id1, desk->StaffGroup)) ++working;
        progress = working;
        done = target <= progress;
        break;
      }
      case MainTaskType::StaffLevel:
        progress = chapter.GetStaffLv(id1, id2);
        done = target <= progress;
        break;
      case MainTaskType::StaffUnlock:
        progress = chapter.GetStaffDoJob(id1, id2) ? 1 : 0;
        done = target <= progress;
        break;
      case MainTaskType::AdvancedModelLvUp: {
        const AdvanceModelType model = builder.GetAdvancedModelType(id2);
        if (model == AdvanceModelType::ADDEXP) continue;  // experience models have no measured progress
        if (model == AdvanceModelType::USETIME) {
          // The same formula as in GetAdvanceTime. Upgrades shorten the time, so the comparison is
          // turned round: the task is done once the time has fallen to the target or below.
          progress = builder.GetAdvancedModelBaseTime(id2) -
                     builder.GetAdvancedModelTimeAddtion(id2) * (chapter.GetAdvancedBuilderTimeLv(id1) - 1);
          done = target >= progress;
        } else if (model == AdvanceModelType::PEOPLENUMBER) {
          progress = chapter.GetAdvancedBuilderSeatNumber(id1);
          done = target <= progress;
        } else {
          throw std::out_of_range("advancement model " + id2 + " has type " + std::to_string(int(model)) +
                                  ", not 1, 2 or 3");
        }
        break;
      }
      default:
        continue;
    }
    // Progress is stored for unfinished tasks too. The finish flag is set here but not cleared.
    chapter.SetMainTaskProgress(task.Group, float(progress));
    if (done) chapter.SetMainTaskFinish(task.Group, true);
  }
}
