/*
 * Loads ten row lists for one chapter and answers questions about them by scanning the matching
 * list on every call; nothing is cached or indexed. Lookups return pointers to the stored rows,
 * and the Require helpers turn a null into an exception so that column accessors can dereference
 * freely. The formulas for income, prices, honor and service times first pick a stage row by
 * level, then compute from its columns. Cells holding lists are kept as text and parsed when asked
 * for. The text source and the debug switch are static, shared by all instances.
 */
#include "data/buildings/DataBuilder.h"

#include <algorithm>
#include <climits>

#include "data/buildings/DataRunes.h"
#include "data/economy/IncomeAdditions.h"
#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "engine/values/Json.h"

namespace {

// A function-local static is built on first use, so a source can be installed even while other
// statics are still being initialized. It stays empty until SetTextSource runs.
std::function<std::string(std::string_view)>& TextSource() {
  static std::function<std::string(std::string_view)> source;
  return source;
}

std::string Id(GroupKey key) { return std::to_string(key.value); }

// Builds messages such as "FuncBuilderInfo row 3 stage of level 12 not found"; the detail is left
// out when empty. Being [[noreturn]], it lets the Require helpers dereference right after their
// null check.
[[noreturn]] void ThrowMissing(std::string_view table, GroupKey key, std::string_view detail = {}) {
  std::string text = std::string(table) + " row " + Id(key);
  if (!detail.empty()) text += " " + std::string(detail);
  throw NullReferenceException(text + " not found");
}

std::string LevelText(int level) { return "level " + std::to_string(level); }

// Collects the rows of one building in file order, which the seat, desk and special-skill lookups
// depend on. The pointers refer into the table's own vector, so they last only while that vector
// is neither resized nor destroyed. Builder and AdvancedModel rows have no BuildGroup and are
// searched by Group in their own loops.
template <class Row>
std::vector<const Row*> OfGroup(const std::vector<Row>& rows, int group) {
  std::vector<const Row*> out;
  for (const auto& r : rows)
    if (r.BuildGroup == group) out.push_back(&r);
  return out;
}

// A "type,amount" cell: a currency code and its amount.
std::pair<int, double> TypeAndAmount(const std::string& cell, const CellSource& where) {
  // "2,500" becomes {2, 500.0}. Exactly two parts are required, so a cell with a missing or an
  // extra part raises an error that names its table, row and column.
  auto parts = CellLists::Split(cell, ',');
  if (parts.size() != 2) ThrowDataError(where, "\"" + cell + "\" is not \"type,amount\"");
  return {CellLists::ParseInt(parts[0], where), CellLists::ParseDouble(parts[1], where)};
}

}  // namespace

// Members are initialized in the order the class declares them, which this list follows.
// RegisterSelf comes last, so a load that throws never registers a half-filled table.
DataBuilder::DataBuilder(int sceneID)
    : AllBuilders(LoadDatas<Builder>(sceneID)),
      AllBaseBuilders(LoadDatas<BaseBuilder>(sceneID)),
      AllFuncBuilderInfos(LoadDatas<FuncBuilderInfo>(sceneID)),
      AllFuncBuilderSeats(LoadDatas<FuncBuilderSeat>(sceneID)),
      AllFuncBuilderServerTimes(LoadDatas<FuncBuilderServerTime>(sceneID)),
      AllFuncBuilderAttributess(LoadDatas<FuncBuilderAttributes>(sceneID)),
      AllAdvancedBuilders(LoadDatas<AdvancedBuilder>(sceneID)),
      AllAdvancedModels(LoadDatas<AdvancedModel>(sceneID)),
      AllSpecialBuilds(LoadDatas<SpecialBuild>(sceneID)),
      AllRallyBuilds(LoadDatas<RallyBuild>(sceneID)) {
  RegisterSelf();
}

void DataBuilder::SetTextSource(std::function<std::string(std::string_view key)> source) {
  TextSource() = std::move(source);
}

// ---------------------------------------------------------------- buildings

const Builder* DataBuilder::GetBuilder(GroupKey key) const {
  for (const auto& b : AllBuilders)
    if (b.Group == key.value) return &b;
  engine::Log::warning(Id(key) + " has not found in builder.json");
  return nullptr;
}

// A missing building is logged by GetBuilder and then raised here. The column accessors below go
// through this check, and those returning references hand out the row's own strings, valid as long
// as the row.
const Builder& DataBuilder::RequireBuilder(GroupKey key) const {
  const Builder* b = GetBuilder(key);
  if (!b) ThrowMissing("Builder", key);
  return *b;
}

const std::string& DataBuilder::BuilderName(GroupKey key) const { return RequireBuilder(key).NameID; }
const std::string& DataBuilder::BuilderDesc(GroupKey key) const { return RequireBuilder(key).Description; }
const std::string& DataBuilder::BuilderShotDesc(GroupKey key) const { return RequireBuilder(key).ShotDescription; }
int DataBuilder::BuilderMaxLv(GroupKey key) const { return RequireBuilder(key).MaxLevel; }
int DataBuilder::BuilderNeedHonor(GroupKey key) const { return RequireBuilder(key).NeedPoint; }
double DataBuilder::BuilderBuildCost(GroupKey key) const { return RequireBuilder(key).BuildCost; }
BuildType DataBuilder::BuilderType(GroupKey key) const { return static_cast<BuildType>(RequireBuilder(key).BuildType); }
double DataBuilder::BuilderIncomAddation(GroupKey key) const { return RequireBuilder(key).IncomAddation; }
double DataBuilder::BuilderHonorAward(GroupKey key) const { return RequireBuilder(key).HonorAward; }
bool DataBuilder::BuilderInitBuilded(GroupKey key) const { return RequireBuilder(key).DefaultStatus == 1; }

int DataBuilder::FuncBuildType(GroupKey key) const {
  const Builder& b = RequireBuilder(key);
  if (b.FuncBuildType.empty()) return 0;
  return CellLists::ParseInt(b.FuncBuildType, {"Builder", b.Group, "FuncBuildType"});
}

std::string DataBuilder::GetBuilderTips(GroupKey key) const {
  const Builder& b = RequireBuilder(key);
  // Calling an empty std::function would throw std::bad_function_call, hence the test; without a
  // source the language key itself is the tip.
  return TextSource() ? TextSource()(b.BuildLangKey) : b.BuildLangKey;
}

std::optional<std::vector<int>> DataBuilder::BuilderHasFacility(GroupKey key) const {
  const Builder& b = RequireBuilder(key);
  if (b.Facility.empty()) return std::nullopt;
  return CellLists::Ints(b.Facility, {"Builder", b.Group, "Facility"});
}

std::optional<std::vector<int>> DataBuilder::BuilderFacilityInitBuilded(GroupKey key) const {
  const Builder& b = RequireBuilder(key);
  if (b.InitFacilityAndLv.empty()) return std::nullopt;
  std::vector<int> ids;
  // Only the ids are kept: "3,1;5,2" gives {3, 5}, and the second number of each pair is dropped.
  for (const auto& pair : CellLists::IntTuples(b.InitFacilityAndLv, 2, {"Builder", b.Group, "InitFacilityAndLv"}))
    ids.push_back(pair[0]);
  return ids;
}

// The first pair naming the facility wins: with "3,5;4,10", facility 4 gives 10 and facility 6
// gives 0. A 0 therefore means that no level is stated for it, while a missing building still
// raises.
int DataBuilder::BuilderFacilityUnlockLv(GroupKey key, int facilityGroup) const {
  const Builder& b = RequireBuilder(key);
  if (b.UnlockFacilityLv.empty()) return 0;
  for (const auto& pair : CellLists::IntTuples(b.UnlockFacilityLv, 2, {"Builder", b.Group, "UnlockFacilityLv"}))
    if (pair[0] == facilityGroup) return pair[1];
  return 0;
}

std::optional<std::pair<int, double>> DataBuilder::BuilderExpandCost(GroupKey key) const {
  const Builder& b = RequireBuilder(key);
  if (b.ExpandCost.empty()) return std::nullopt;
  return TypeAndAmount(b.ExpandCost, {"Builder", b.Group, "ExpandCost"});
}

// ---------------------------------------------------------------- level stages

const FuncBuilderInfo* DataBuilder::GetFunBuilderInfo(GroupKey key, int level) const {
  // Only the pointers are sorted, so AllFuncBuilderInfos keeps its file order. With tops 10, 20,
  // 30 and MaxLevel 30, level 9 reads stage 10, level 10 already reads stage 20, and level 30
  // reads stage 30. Level 31 searches for a top above 30 and ends in null.
  std::vector<const FuncBuilderInfo*> stages = OfGroup(AllFuncBuilderInfos, key.value);
  std::stable_sort(stages.begin(), stages.end(),
                   [](const FuncBuilderInfo* a, const FuncBuilderInfo* b) { return a->LvStage < b->LvStage; });
  const std::string missing = "not found " + Id(key) + " in FuncBuilderInfo.json";
  if (stages.empty()) engine::Log::warning(missing);
  // Raises when the building has no Builder row, so a null result is possible only for a building
  // that exists in that table.
  int maxLevel = BuilderMaxLv(key);
  // Below the top a level reaching a stage's top already reads the next stage; the top stays on the last one.
  int above = level < maxLevel ? level : level - 1;
  for (const FuncBuilderInfo* s : stages)
    if (s->LvStage > above) return s;
  engine::Log::warning(missing);
  return nullptr;
}

const FuncBuilderInfo& DataBuilder::RequireStage(GroupKey key, int level) const {
  const FuncBuilderInfo* s = GetFunBuilderInfo(key, level);
  if (!s) ThrowMissing("FuncBuilderInfo", key, "stage of " + LevelText(level));
  return *s;
}

std::vector<const FuncBuilderInfo*> DataBuilder::FuncBuilderInfos(GroupKey key) const {
  return OfGroup(AllFuncBuilderInfos, key.value);
}

double DataBuilder::FuncBuilderInCome(GroupKey key, int level) const {
  const FuncBuilderInfo& s = RequireStage(key, level);
  // Growth restarts every ten levels, matching stages of ten: with InComeStage 100 and
  // RevenueGrowth 5, level 23 earns 100 + 5 * 3 = 115.
  if (level < BuilderMaxLv(key)) return s.InComeStage + s.RevenueGrowth * (level % 10);
  // At MaxLevel 30, level % 10 would be 0 and lose the stage's growth, so nine steps are written
  // out and the top bonus is added: 100 + 45 + an InComeLvMax of 50 = 195.
  return s.InComeStage + s.RevenueGrowth * 9 + s.InComeLvMax;
}

// The price restarts at the base in each stage, whose length is MaxLevel divided by the number of
// stages. With MaxLevel 30, three stages and a cell "100;20", level 13 costs 100 + 20 * 3 = 160.
// Both numbers come from the row the level reads, so each stage can have its own prices.
double DataBuilder::FuncBuilderLvUpCost(GroupKey key, int level) const {
  const FuncBuilderInfo& s = RequireStage(key, level);
  if (s.LvUPCost.empty()) return 0.0;
  CellSource where{"FuncBuilderInfo", s.BuildGroup, "LvUPCost"};
  std::vector<double> rule = CellLists::Doubles(s.LvUPCost, where);
  double a = CellLists::At(rule, 0, where);
  double b = CellLists::At(rule, 1, where);
  // At least one row exists here because RequireStage found one, so the division below cannot be
  // by zero.
  int stages = int(FuncBuilderInfos(key).size());
  int per = BuilderMaxLv(key) / stages;
  // More stages than levels, such as 5 stages for MaxLevel 3, make the integer quotient 0, and
  // level % 0 is undefined. The error is raised before that remainder is taken.
  if (per == 0)
    ThrowDataError({"FuncBuilderInfo", s.BuildGroup, "LvStage"},
                   std::to_string(stages) + " stages for MaxLevel " + std::to_string(BuilderMaxLv(key)));
  return a + b * (level % per);
}

double DataBuilder::FuncBuilderNeedHonor(GroupKey key, int level) const {
  // Returning early also keeps levels beyond MaxLevel away from RequireStage, which would raise
  // for them.
  if (level >= BuilderMaxLv(key)) return 0.0;  // no upgrade left to gate
  const FuncBuilderInfo& s = RequireStage(key, level);
  // With tops 10 and 20, level 9 reads stage 10 and 9 + 1 matches, so that stage's honor is
  // demanded. Level 10 reads stage 20, 11 does not match, and the answer is 0.
  return level + 1 == s.LvStage ? s.NeedHonor : 0.0;
}

double DataBuilder::FuncBuildHonorAward(GroupKey key, int level) const {
  // The stage that `level` tops is the one the level before it reads.
  const FuncBuilderInfo& s = RequireStage(key, level - 1);
  // Level 10 looks up level 9, gets the stage with top 10 and earns its award. Looking up level 10
  // itself would give stage 20 and never match below MaxLevel.
  return level == s.LvStage ? s.HonorAward : 0.0;
}

// A level standing on a stage top below MaxLevel gives the next top: level 10 answers 20 when the
// tops are 10 and 20.
int DataBuilder::FuncBuilderInfoCurrentMaxLv(GroupKey key, int level) const { return RequireStage(key, level).LvStage; }

double DataBuilder::FuncBuilderUpgradeCost(GroupKey key, int level) const {
  return RequireStage(key, level).UpgradeCost;
}

// Compares with >=, so here level 10 still belongs to the stage with top 10 and gives index 0,
// unlike FuncBuilderInfoCurrentMaxLv. The index counts rows in file order and fits the list from
// FuncBuilderInfos; the result is the lowest fitting stage only when the file lists tops in
// ascending order.
int DataBuilder::FuncBuilderInfoCurrentMaxLvIdx(GroupKey key, int level) const {
  auto stages = FuncBuilderInfos(key);
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (stages[i]->LvStage >= level) return int(i);
  return -1;
}

// ---------------------------------------------------------------- seats

std::vector<const FuncBuilderSeat*> DataBuilder::GetFunBuilderSeats(GroupKey key) const {
  auto seats = OfGroup(AllFuncBuilderSeats, key.value);
  if (seats.empty()) engine::Log::warning("not found " + Id(key) + " in FuncBuilderSeat.json");
  return seats;
}

const FuncBuilderSeat* DataBuilder::GetFunBuilderSeat(GroupKey key, int seatIdx) const {
  auto seats = OfGroup(AllFuncBuilderSeats, key.value);
  // Seats 0 and 1 both map to the first row, and seat 4 of 4 maps to the last; seat 5 yields null.
  // The emptiness test is needed because seatIdx 0 would otherwise pass the range check and index
  // an empty vector.
  if (!seats.empty() && seatIdx >= 0 && seatIdx <= int(seats.size())) return seats[std::max(seatIdx - 1, 0)];
  engine::Log::warning("not found " + Id(key) + " in FuncBuilderSeat.json");
  return nullptr;
}

// Counts the building's rows; the SeatNumber column plays no part. A building without seats logs a
// warning and gives 0.
int DataBuilder::FuncBuilderSeatNumber(GroupKey key) const { return int(GetFunBuilderSeats(key).size()); }

int DataBuilder::FuncBuilderInitSeatNumber(GroupKey key) const {
  const FuncBuilderSeat* s = GetFunBuilderSeat(key, 0);
  return s ? s->InitSeatNumber : 0;
}

// A 0 can mean a free seat or a seat without a row; GetFunBuilderSeat tells the two apart by its
// null.
double DataBuilder::FuncBuilderSeatCost(GroupKey key, int seatIdx) const {
  const FuncBuilderSeat* s = GetFunBuilderSeat(key, seatIdx);
  return s ? s->UnLockSeatCost : 0.0;
}

double DataBuilder::FuncBuilderSeatHonorAward(GroupKey key, int seatIdx) const {
  const FuncBuilderSeat* s = GetFunBuilderSeat(key, seatIdx);
  return s ? s->SeatHonorAward : 0.0;
}

// ---------------------------------------------------------------- service times

const FuncBuilderServerTime* DataBuilder::GetFuncBuilderServerTime(GroupKey key, int level) const {
  // Here a stage includes its own top, unlike the level stages: with tops 10 and 20, level 10
  // reads the first row and level 11 the second. Sorting makes the lowest fitting top win whatever
  // the file order, and a level above the last top gives null.
  auto stages = OfGroup(AllFuncBuilderServerTimes, key.value);
  std::stable_sort(stages.begin(), stages.end(), [](const FuncBuilderServerTime* a, const FuncBuilderServerTime* b) {
    return a->UsingTimeStage < b->UsingTimeStage;
  });
  for (const FuncBuilderServerTime* s : stages)
    if (s->UsingTimeStage >= level) return s;
  return nullptr;
}

const FuncBuilderServerTime& DataBuilder::RequireServerTime(GroupKey key, int level) const {
  const FuncBuilderServerTime* s = GetFuncBuilderServerTime(key, level);
  if (!s) ThrowMissing("FuncBuilderServerTime", key, "stage of " + LevelText(level));
  return *s;
}

std::vector<const FuncBuilderServerTime*> DataBuilder::FuncBuilderServerTimes(GroupKey key) const {
  auto rows = OfGroup(AllFuncBuilderServerTimes, key.value);
  if (rows.empty()) engine::Log::warning("not found " + Id(key) + " in FuncBuilderServerTime.json");
  return rows;
}

double DataBuilder::FuncBuilderBaseUsingTime(GroupKey key, int level) const {
  return RequireServerTime(key, level).BaseUsingTime;
}

double DataBuilder::FuncBuilderUsingTimeAddtion(GroupKey key, int level) const {
  return RequireServerTime(key, level).UsingTimeAddtion;
}

int DataBuilder::FuncBuilderUsingTimeMaxLv(GroupKey key, int level) const {
  return RequireServerTime(key, level).UsingTimeLvMax;
}

double DataBuilder::FuncBuilderUsingTime(GroupKey key, int level) const {
  const FuncBuilderServerTime& s = RequireServerTime(key, level);
  // Levels are not rebased to the stage, so a stage's BaseUsingTime has to allow for all earlier
  // levels. Base 12 with a step of 0.5 gives 12 - 0.5 * 4 = 10 seconds at level 5.
  double seconds = level >= 2 ? s.BaseUsingTime - s.UsingTimeAddtion * (level - 1) : s.BaseUsingTime;
  // Written as a negated comparison so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0))
    ThrowDataError({"FuncBuilderServerTime", s.BuildGroup, "BaseUsingTime"},
                   "service time " + engine::json::generalNumber(seconds) + " s at " + LevelText(level));
  return seconds;
}

// Prices a level by its position n within its stage: AttrX + AttrY * (n - 1)(n - 2) / 2 + AttrZ *
// (n - 1). With AttrX 100, AttrY 10 and AttrZ 20, position 1 costs 100 and position 4 costs 100 +
// 30 + 60 = 190. A building with a single row uses the level itself as n.
double DataBuilder::FuncBuilderUsingTimeCost(GroupKey key, int level) const {
  const FuncBuilderServerTime& cur = RequireServerTime(key, level);
  // These rows are in file order, while cur was chosen from a sorted list. The steps to i + 1 and
  // i - 1 below mean the next and previous stage only if the file lists the stages by ascending
  // top.
  auto rows = FuncBuilderServerTimes(key);
  long long i = 0;
  while (i < (long long)rows.size() && rows[i]->UsingTimeStage != cur.UsingTimeStage) ++i;
  CellSource where{"FuncBuilderServerTime", cur.BuildGroup, "UsingTimeStage"};
  if (rows.size() > 1) {
    // The first level of the next stage is priced at that stage's base.
    if (level == 10 || level == 20) return CellLists::At(rows, i + 1, where)->AttrX;
    // The boundary level took position 1 of the new stage, so the level after it must start at 2.
    // With a previous top of 10, level 11 becomes 2 and level 13 becomes 4.
    if (level > 10) level = level - CellLists::At(rows, i - 1, where)->UsingTimeStage + 1;
  }
  // Widened before multiplying so the product cannot overflow int. It is a product of two
  // neighbouring integers and therefore even, so the half taken below is a whole number.
  long long steps = (long long)(level - 1) * (level - 2);
  return cur.AttrX + cur.AttrY * double(steps) * 0.5 + cur.AttrZ * (level - 1);
}

double DataBuilder::FuncBuilderUsingTimeHonorAward(GroupKey key, int level) const {
  const FuncBuilderServerTime& s = RequireServerTime(key, level);
  CellSource where{"FuncBuilderServerTime", s.BuildGroup, "HonorAward"};
  // With "5,20;10,50", level 10 gives 50 and level 7 gives 0. Reading stops at the match, so a
  // malformed later entry goes unnoticed for that level.
  for (auto entry : CellLists::Split(s.HonorAward)) {
    auto pair = CellLists::Split(entry, ',');
    if (pair.size() != 2) ThrowDataError(where, "entry \"" + std::string(entry) + "\" is not \"lv,honor\"");
    if (CellLists::ParseInt(pair[0], where) == level) return CellLists::ParseDouble(pair[1], where);
  }
  return 0.0;
}

// Scans in file order without sorting, so the index fits the list from FuncBuilderServerTimes. It
// names the same row as GetFuncBuilderServerTime when the file's tops ascend.
int DataBuilder::FuncBuilderServerTimeCurrentMaxLvIdx(GroupKey key, int level) const {
  auto rows = OfGroup(AllFuncBuilderServerTimes, key.value);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->UsingTimeStage >= level) return int(i);
  return -1;
}

// ---------------------------------------------------------------- skills

const FuncBuilderAttributes* DataBuilder::GetFuncBuilderAttributes(GroupKey key, int idx) const {
  // Matches the Index column, not the row's position among the building's skills, so gaps or
  // reordering in the file do not shift the result.
  for (const auto& a : AllFuncBuilderAttributess)
    if (a.BuildGroup == key.value && a.Index == idx) return &a;
  return nullptr;
}

const FuncBuilderAttributes& DataBuilder::RequireAttributes(GroupKey key, int idx) const {
  const FuncBuilderAttributes* a = GetFuncBuilderAttributes(key, idx);
  if (!a) ThrowMissing("FuncBuilderAttributes", key, "index " + std::to_string(idx));
  return *a;
}

const std::string& DataBuilder::GetFuncBuilderAttributesName(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).NameID;
}
const std::string& DataBuilder::GetFuncBuilderAttributesDescription(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).Description;
}
const std::string& DataBuilder::GetFuncBuilderAttributesIcon(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).Icon;
}
int DataBuilder::GetFuncBuilderAttributesUnlockLevel(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).UnlockLv;
}
double DataBuilder::GetFuncBuilderAttributesAdvancedAddtion(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).AdvancedAddtion;
}
double DataBuilder::GetFuncBuilderAttributesInComeAddtion(GroupKey key, int idx) const {
  return RequireAttributes(key, idx).InComeAddtion;
}

std::pair<int, double> DataBuilder::GetFuncBuilderAttributesUnlockCost(GroupKey key, int idx) const {
  const FuncBuilderAttributes& a = RequireAttributes(key, idx);
  // The error location uses the skill's own Group, because several skills can share one BuildGroup
  // and that number would not single out the row.
  return TypeAndAmount(a.UnlockCost, {"FuncBuilderAttributes", a.Group, "UnlockCost"});
}

std::vector<const FuncBuilderAttributes*> DataBuilder::GetFuncBuilderAttributesOnBuild(GroupKey key) const {
  return OfGroup(AllFuncBuilderAttributess, key.value);
}

int DataBuilder::GetFuncBuilderSpecialAttributes(GroupKey key) const {
  auto skills = OfGroup(AllFuncBuilderAttributess, key.value);
  // Raised before back() is called, which is undefined on an empty vector. The value returned
  // below is the last skill's Group, not its Index, so it cannot be passed as idx to the accessors
  // above.
  if (skills.empty()) ThrowDataError({"FuncBuilderAttributes", key.value, "BuildGroup"}, "building has no skills");
  return skills.back()->Group;
}

// ---------------------------------------------------------------- staff desks

std::vector<const BaseBuilder*> DataBuilder::GetBaseBuilders(GroupKey key) const {
  auto desks = OfGroup(AllBaseBuilders, key.value);
  if (desks.empty() && ShowDebug) engine::Log::warning("not found " + Id(key) + " in baseBuilder.json");
  return desks;
}

const BaseBuilder* DataBuilder::GetBaseBuilder(GroupKey key, int spaceIdx) const {
  auto desks = GetBaseBuilders(key);
  // Desks count from 0, unlike seats: with three desks, 0 to 2 are valid. The warning below is
  // written even when ShowDebug is off, since that switch covers only the one in GetBaseBuilders.
  if (spaceIdx >= 0 && spaceIdx < int(desks.size())) return desks[std::size_t(spaceIdx)];
  engine::Log::warning("not found " + Id(key) + " in BaseBuilderSeat.json");
  return nullptr;
}

// Read from the first desk alone; HasSpace and InitSpace on later rows of the building are
// ignored.
int DataBuilder::BaseBuilderHasSpace(GroupKey key) const {
  const BaseBuilder* d = GetBaseBuilder(key, 0);
  return d ? d->HasSpace : 0;
}

int DataBuilder::BaseBuilderInitSpace(GroupKey key) const {
  const BaseBuilder* d = GetBaseBuilder(key, 0);
  return d ? d->InitSpace : 0;
}

std::vector<int> DataBuilder::BaseBuilderLinkBuilder(GroupKey key) const {
  const BaseBuilder* d = GetBaseBuilder(key, 0);
  // A missing desk raises here, whereas the numeric desk accessors fall back to a default value.
  if (!d) ThrowMissing("BaseBuilder", key);
  return CellLists::Ints(d->LinkBuilder, {"BaseBuilder", d->BuildGroup, "LinkBuilder"});
}

double DataBuilder::BaseBuilderInitIncome(GroupKey key) const {
  const BaseBuilder* d = GetBaseBuilder(key, 0);
  if (!d) return 0.0;
  // The rune bonus is in percent and is scaled to a fraction before joining the other two terms.
  // The bonuses add up instead of compounding: an income of 50 with rune 20, online 0.5 and advert
  // 1 gives 50 * 2.7 = 135.
  double rune = DataRunes::ChapterBonus(1) / 100.0;
  return d->InitIncome * (rune + IncomeAdditions::OnLineInCome() + IncomeAdditions::Ads() + 1);
}

double DataBuilder::BaseBuilderNeedCost(GroupKey key, int station) const {
  const BaseBuilder* d = GetBaseBuilder(key, station);
  return d ? d->UnLockCost : 0.0;
}

double DataBuilder::BaseBuilderNeedHonor(GroupKey key, int station) const {
  const BaseBuilder* d = GetBaseBuilder(key, station);
  return d ? d->NeedHonor : 0.0;
}

int DataBuilder::BaseBuilderStaffGroup(GroupKey key, int station) const {
  const BaseBuilder* d = GetBaseBuilder(key, station);
  return d ? d->StaffGroup : -1;
}

// ---------------------------------------------------------------- advancement

const AdvancedBuilder* DataBuilder::GetAdvancedBuilder(GroupKey key) const {
  for (const auto& a : AllAdvancedBuilders)
    if (a.BuildGroup == key.value) return &a;
  return nullptr;
}

const AdvancedBuilder& DataBuilder::RequireAdvancedBuilder(GroupKey key) const {
  const AdvancedBuilder* a = GetAdvancedBuilder(key);
  if (!a) ThrowMissing("AdvancedBuilder", key);
  return *a;
}

std::vector<const AdvancedBuilder*> DataBuilder::GetAdvancedBuilders(GroupKey key) const {
  auto rows = OfGroup(AllAdvancedBuilders, key.value);
  if (rows.empty()) engine::Log::warning("not found " + Id(key) + " in AdvancedBuilder.json");
  return rows;
}

std::optional<std::vector<int>> DataBuilder::BuilderHasAdvancedModel(GroupKey key) const {
  // A building without a row raises, while a row with an empty cell gives nullopt, so callers can
  // tell a broken lookup from a hall without options.
  const AdvancedBuilder& a = RequireAdvancedBuilder(key);
  if (a.AdvancedModel.empty()) return std::nullopt;
  return CellLists::Ints(a.AdvancedModel, {"AdvancedBuilder", a.BuildGroup, "AdvancedModel"});
}

namespace {
// Copies each entry into its own string, so the result stays valid independently of the table.
std::vector<std::string> Texts(const std::string& cell) {
  std::vector<std::string> out;
  for (auto e : CellLists::Split(cell)) out.emplace_back(e);
  return out;
}
}  // namespace

std::vector<std::string> DataBuilder::BuilderAdvancedSolderGroup(GroupKey key) const {
  return Texts(RequireAdvancedBuilder(key).SoldierGroup);
}
std::vector<std::string> DataBuilder::BuilderAdvancedAllSolder(GroupKey key) const {
  return Texts(RequireAdvancedBuilder(key).AllSolder);
}
std::vector<std::string> DataBuilder::BuilderAdvancedBuildGroup(GroupKey key) const {
  return Texts(RequireAdvancedBuilder(key).AdvancedBuildGroup);
}
double DataBuilder::BuilderAdvancedBaseRate(GroupKey key) const { return RequireAdvancedBuilder(key).AdvancedRate; }

const AdvancedModel* DataBuilder::GetAdvanceModel(std::string_view key) const {
  auto id = engine::json::parseInteger(key);
  // Text that is no integer, or one outside the int range, ends here without a log; an id that
  // parses but has no row is logged below.
  if (!id || *id < INT_MIN || *id > INT_MAX) return nullptr;
  for (const auto& m : AllAdvancedModels)
    if (m.Group == *id) return &m;
  engine::Log::info(std::to_string(*id) + " not fount on AdvancedModel.json");
  return nullptr;
}

// The int and double overloads pass through text so that all key types share one parser and one
// search. A fractional key such as 2.5 is no integer and gives null.
const AdvancedModel* DataBuilder::GetAdvanceModel(int key) const { return GetAdvanceModel(std::to_string(key)); }

const AdvancedModel* DataBuilder::GetAdvanceModel(double key) const {
  return GetAdvanceModel(engine::json::generalNumber(key));
}

const AdvancedModel& DataBuilder::RequireAdvanceModel(GroupKey key) const {
  const AdvancedModel* m = GetAdvanceModel(key.value);
  if (!m) ThrowMissing("AdvancedModel", key);
  return *m;
}

const std::string& DataBuilder::GetAdvancedModelName(GroupKey key) const { return RequireAdvanceModel(key).NameKey; }
const std::string& DataBuilder::GetAdvancedModelDescription(GroupKey key) const {
  return RequireAdvanceModel(key).Description;
}
const std::string& DataBuilder::GetAdvancedModelIcon(GroupKey key) const { return RequireAdvanceModel(key).Icon; }
AdvanceModelType DataBuilder::GetAdvancedModelType(GroupKey key) const {
  return static_cast<AdvanceModelType>(RequireAdvanceModel(key).AdvancedModelType);
}
int DataBuilder::GetAdvancedModelMaxLv(GroupKey key) const { return RequireAdvanceModel(key).AdvancedMaxNum; }
double DataBuilder::GetAdvancedModelBaseTime(GroupKey key) const { return RequireAdvanceModel(key).AdvancedBaseTime; }
double DataBuilder::GetAdvancedModelTimeAddtion(GroupKey key) const {
  return RequireAdvanceModel(key).AdvancedTimeAddtion;
}
int DataBuilder::GetAdvancedModelBaseExp(GroupKey key) const { return RequireAdvanceModel(key).AdvancedBaseExp; }
int DataBuilder::GetAdvancedModelExpAddtion(GroupKey key) const { return RequireAdvanceModel(key).AdvancedExpAddtion; }
double DataBuilder::GetAdvancedModelTimeBaseCost(GroupKey key) const {
  return RequireAdvanceModel(key).AdvancedTimeBaseCost;
}
double DataBuilder::GetAdvancedModelExpBaseCost(GroupKey key) const {
  return RequireAdvanceModel(key).AdvancedExpBaseCost;
}
double DataBuilder::GetAdvancedModelSuccesBase(GroupKey key) const {
  return RequireAdvanceModel(key).AdvancedSuccesBase;
}
double DataBuilder::GetAdvancedModelSuccesAddtion(GroupKey key) const {
  return RequireAdvanceModel(key).AdvancedSuccesAddtion;
}

std::vector<double> DataBuilder::GetAdvancedModelLvUpCost(GroupKey key) const {
  const AdvancedModel& m = RequireAdvanceModel(key);
  return CellLists::Doubles(m.AdvancedCost, {"AdvancedModel", m.Group, "AdvancedCost"});
}

int DataBuilder::GetAdvanceModelExp(GroupKey key, int level) const {
  const AdvancedModel& m = RequireAdvanceModel(key);
  // Level 1 needs the base alone: with base 100 and addition 20, level 3 needs 100 + 20 * 2 = 140.
  return m.AdvancedBaseExp + m.AdvancedExpAddtion * (level - 1);
}

// ---------------------------------------------------------------- special buildings

const SpecialBuild* DataBuilder::GetSpecialBuild(GroupKey key, int level) const {
  // Group and level must both match exactly; there is no fallback to a lower level, so asking past
  // the last level logs a warning and gives null.
  for (const auto& s : AllSpecialBuilds)
    if (s.BuildGroup == key.value && s.Level == level) return &s;
  engine::Log::warning(Id(key) + " not found on SpecialBuild.json");
  return nullptr;
}

std::vector<const SpecialBuild*> DataBuilder::GetSpecialBuilds(GroupKey key) const {
  return OfGroup(AllSpecialBuilds, key.value);
}

std::pair<int, double> DataBuilder::SpecialBuildCostNum(GroupKey key, int level) const {
  const SpecialBuild* s = GetSpecialBuild(key, level);
  return s ? std::pair<int, double>{s->CurrencyType, s->CostNum} : std::pair<int, double>{0, 0.0};
}

double DataBuilder::SpecialBuildGetNumber(GroupKey key, int level) const {
  const SpecialBuild* s = GetSpecialBuild(key, level);
  if (!s) return 0.0;
  // Only group 28 takes the rune bonus, a percentage of its own yield: GetNumber 200 with a bonus
  // of 15 gives 200 + 200 * 0.15 = 230. Other producing buildings return the column unchanged.
  if (s->BuildGroup != 28) return s->GetNumber;
  double bonus = DataRunes::ChapterBonus(4) / 100.0;  // the fountain's yield rune
  return s->GetNumber + s->GetNumber * bonus;
}

double DataBuilder::SpecialBuildGetNumberMax(GroupKey key, int level) const {
  const SpecialBuild* s = GetSpecialBuild(key, level);
  return s ? s->MaxNumber : 0.0;
}

double DataBuilder::SpecialBuildLvUpNeedHonor(GroupKey key, int level) const {
  const SpecialBuild* s = GetSpecialBuild(key, level);
  // A missing level answers with a huge gate instead of 0, so comparing a player's honor with it
  // does not open an upgrade past the last level.
  return s ? s->NeedHonors : kUnreachableHonor;
}

int DataBuilder::SpecialBuildTimeInterval(GroupKey key, int level) const {
  const SpecialBuild* s = GetSpecialBuild(key, level);
  // INT_MAX stands for a level without a row. Adding to it in int arithmetic overflows, so a sum
  // needs a wider type.
  return s ? s->TimeInterval : INT_MAX;
}

// ---------------------------------------------------------------- rally building

const RallyBuild* DataBuilder::GetRallyBuild(GroupKey key, int level) const {
  for (const auto& r : AllRallyBuilds)
    if (r.BuildGroup == key.value && r.Level == level) return &r;
  // Logged as information, not as a warning; the accessors that need the row go through
  // RequireRallyBuild, which raises with the group and level in its text.
  engine::Log::info(Id(key) + " not found in RallyBuild.json");
  return nullptr;
}

const RallyBuild& DataBuilder::RequireRallyBuild(GroupKey key, int level) const {
  const RallyBuild* r = GetRallyBuild(key, level);
  if (!r) ThrowMissing("RallyBuild", key, LevelText(level));
  return *r;
}

std::vector<const RallyBuild*> DataBuilder::GetRallyBuildsByGroup(GroupKey key) const {
  return OfGroup(AllRallyBuilds, key.value);
}

// Unlike SpecialBuildCostNum, which answers (0, 0), a missing level raises here, so it cannot be
// taken for a free upgrade. The three accessors below behave the same way.
std::pair<int, double> DataBuilder::RallyBuildCostNum(GroupKey key, int level) const {
  const RallyBuild& r = RequireRallyBuild(key, level);
  return {r.CurrencyType, r.CostNum};
}
int DataBuilder::RallyBuildHasSoliderNum(GroupKey key, int level) const {
  return RequireRallyBuild(key, level).HasSoliderNum;
}
int DataBuilder::RallyBuildCanFilghtSoliderNum(GroupKey key, int level) const {
  return RequireRallyBuild(key, level).CanFightNum;
}
int DataBuilder::RallyBuildCanFilghtCDTime(GroupKey key, int level) const {
  return RequireRallyBuild(key, level).CDTime;
}
