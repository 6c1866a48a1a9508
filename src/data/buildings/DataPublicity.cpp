/*
 * Answers questions about a recruitment office by finding its row and parsing the list cell that
 * the question needs. LvStage picks the rate stage of a level, RecruitEfficiency turns that stage
 * into a rate, and RecruitAddtion puts the bonus of a running campaign on top. GetPublicity logs a
 * missing row; most callers then return zero, while MaxLv throws.
 */
#include "data/buildings/DataPublicity.h"

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"

namespace {
// Labels a cell with table, office and column, so that a parsing or index error can name its
// place.
CellSource Cell(const Publicity& p, std::string_view column) { return {Publicity::RecordName, p.BuildGroup, column}; }
}  // namespace

DataPublicity::DataPublicity(int chapter) : Publicitys(LoadDatas<Publicity>(chapter)) { RegisterSelf(); }

// Skips RegisterSelf, unlike the chapter constructor.
DataPublicity::DataPublicity(std::vector<Publicity> rows) : Publicitys(std::move(rows)) {}

const Publicity* DataPublicity::GetPublicity(GroupKey group) const {
  for (const auto& p : Publicitys)
    if (p.BuildGroup == group.value) return &p;
  engine::Log::error(std::to_string(group.value) + " not found in Publicity.json");
  return nullptr;
}

int DataPublicity::MaxLv(GroupKey group) const {
  if (const Publicity* p = GetPublicity(group)) return p->MaxLv;
  ThrowDataError({Publicity::RecordName, group.value, ""}, "no office row");
}

// Stage tops are inclusive and must ascend, since the first top not below the level wins. With
// "10;20;30", level 10 gives (0, 10) and level 11 gives (1, 20).
std::pair<int, int> DataPublicity::LvStage(GroupKey group, int level) const {
  const Publicity* p = GetPublicity(group);
  if (!p) return {0, 0};
  auto tops = CellLists::Ints(p->LvStage, Cell(*p, "LvStage"));
  for (std::size_t i = 0; i < tops.size(); ++i)
    if (tops[i] >= level) return {int(i), tops[i]};
  // A level above the last top stays in the last stage: level 35 gives (2, 30).
  return {int(tops.size()) - 1, tops.back()};
}

double DataPublicity::LvUpCost(GroupKey group, int level) const {
  const Publicity* p = GetPublicity(group);
  if (!p) return 0;
  auto where = Cell(*p, "LvUpCost");
  auto prices = CellLists::Doubles(p->LvUpCost, where);
  // At the top level the last price is shown again.
  return CellLists::At(prices, level < p->MaxLv ? level - 1 : p->MaxLv - 2, where);
}

double DataPublicity::RecruitEfficiency(GroupKey group, int level) const {
  const Publicity* p = GetPublicity(group);
  if (!p) return 0;
  const auto [stage, top] = LvStage(group, level);
  (void)top;
  // Steps are counted from level 1 in the first stage and from the previous stage's top in later
  // ones. With "10;20;30", level 11 has first = 10 and so gets the base plus one step.
  const int first = stage == 0 ? 1 : CellLists::Ints(p->LvStage, Cell(*p, "LvStage"))[std::size_t(stage - 1)];
  auto where = Cell(*p, "Addation");
  const auto rates = CellLists::DoubleTuples(p->Addation, 2, where);
  const auto& rate = CellLists::At(rates, stage, where);
  // Below level 1 the plain base applies; the formula would otherwise subtract steps from it.
  return level >= 1 ? rate[0] + (level - first) * rate[1] : rate[0];
}

double DataPublicity::RecruitAdd(GroupKey group, int campaign) const {
  // Tested before the lookup, so having no running campaign neither logs nor reads the list.
  if (campaign < 0) return 0;
  const Publicity* p = GetPublicity(group);
  if (!p) return 0;
  auto where = Cell(*p, "RecruitAddtion");
  return CellLists::At(CellLists::Doubles(p->RecruitAddtion, where), campaign, where);
}

double DataPublicity::RecruitAddtion(GroupKey group, int level, int runningCampaign) const {
  const double e = RecruitEfficiency(group, level);
  // The bonus is a percentage: a rate of 20 with a bonus of 50 gives 30.
  return e + e * RecruitAdd(group, runningCampaign) / 100;
}

double DataPublicity::RecruitCost(GroupKey group, int campaign, double incomePerMinute) const {
  const Publicity* p = GetPublicity(group);
  if (!p) return 0;
  // Parsed strictly: an unreadable price must not silently turn the campaign into an advert-paid one.
  auto where = Cell(*p, "RecruitCost");
  const double v = CellLists::At(CellLists::Doubles(p->RecruitCost, where), campaign, where);
  // An entry of 150 at an income of 200 per minute costs 300. The -1 is a marker, not an amount,
  // so test the sign before charging.
  return v > 0 ? v / 100 * incomePerMinute : -1;
}

double DataPublicity::RecruitTime(GroupKey group, int campaign) const {
  const Publicity* p = GetPublicity(group);
  if (!p) return 0;
  auto where = Cell(*p, "RecruitTime");
  return CellLists::At(CellLists::Doubles(p->RecruitTime, where), campaign, where);
}
