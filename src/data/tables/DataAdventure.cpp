/*
 * Looks up adventure and enemy rows by group and builds new adventures from them. A generated
 * adventure passes through fixed stages: choose the kind from what is open, draw a row of that
 * kind, draw its enemy, work out the power, then store the result in the chapter. The draws come
 * from the shared random stream, so changing their order changes the results.
 */
#include "data/tables/DataAdventure.h"

#include <stdexcept>

#include "data/tables/CellLists.h"
#include "engine/values/Random.h"

DataAdventure::DataAdventure(int scene)
    : AllAdventures(LoadDatas<Adventure>(scene)), AllAdvMonster(LoadDatas<AdvMonster>(scene)) {
  RegisterSelf();
}

DataAdventure::DataAdventure(std::vector<Adventure> adventures, std::vector<AdvMonster> monsters)
    : AllAdventures(std::move(adventures)), AllAdvMonster(std::move(monsters)) {}

const Adventure& DataAdventure::GetAdventure(GroupKey group) const {
  for (const auto& r : AllAdventures)
    if (r.Group == group.value) return r;
  throw std::invalid_argument(std::to_string(group.value) + " has not found in Adventure.json");
}

const AdvMonster& DataAdventure::GetAdventureMonster(GroupKey group) const {
  for (const auto& r : AllAdvMonster)
    if (r.Group == group.value) return r;
  throw std::invalid_argument(std::to_string(group.value) + " has not found in AdvMonster.json");
}

int DataAdventure::GetAdventureMonsterGroup(GroupKey group) const {
  const Adventure& row = GetAdventure(group);
  auto ids = CellLists::Split(row.AdvMonsterGroup);
  // Split returns at least one entry, so the range is never empty. Positions are equally likely,
  // so "5;7;7" gives 7 in two of three draws. Only the drawn entry is parsed; a bad one elsewhere
  // in the list raises nothing in this call.
  auto pick = ids[std::size_t(engine::Random::shared().range(0, int(ids.size())))];
  return CellLists::ParseInt(pick, {"Adventure", row.Group, "AdvMonsterGroup"});
}

double DataAdventure::GetAdventurePower(GroupKey group) const {
  const Adventure& row = GetAdventure(group);
  return engine::Random::shared().range(int(row.PowerMin), int(row.PowerMax));
}

std::pair<int, double> DataAdventure::GetAdventureReward(GroupKey group) const {
  const Adventure& row = GetAdventure(group);
  return {row.RewardType, row.RewardNumber};
}

AdventureAttr DataAdventure::GetAdventure(AdventureType requested, double combatPower, int pointIndex,
                                          IAdventureChapter& chapter) const {
  const std::vector<AdventureAttr>* open = chapter.GetAllAdventureAttrs();
  if (!open) throw NullReferenceException("the chapter has no record to add an adventure to");

  AdventureType kind = AdventureType::Weak;
  if (!open->empty()) {
    int weak = 0, strong = 0;
    for (const auto& a : *open) {
      if (a.AdventureType == static_cast<int>(AdventureType::Weak)) ++weak;
      if (a.AdventureType == static_cast<int>(AdventureType::Strong)) ++strong;
    }
    // One strong open gives Weak, even beside weak ones. One weak open gives Strong, and so do two
    // strong with one weak.
    if (strong == 1)
      kind = AdventureType::Weak;
    else if (weak >= 1)
      kind = AdventureType::Strong;
    else
      kind = requested;
  }

  // One draw over the rows of the kind: a table without such a row is an error, not a search that never ends.
  std::vector<const Adventure*> candidates;
  for (const auto& r : AllAdventures)
    if (r.Type == static_cast<int>(kind)) candidates.push_back(&r);
  if (candidates.empty())
    ThrowDataError({"Adventure", 0, "Type"}, "no row of type " + std::to_string(static_cast<int>(kind)));
  auto& random = engine::Random::shared();
  const Adventure& row = *candidates[std::size_t(random.range(0, int(candidates.size())))];

  const AdvMonster& enemy = GetAdventureMonster(GetAdventureMonsterGroup(row.Group));

  int k = GetAdventureRefreshMaxLimit() - chapter.ChapterAdventureCount();
  // A negative k would pass the size test below and index outside the array.
  if (k < 0)
    ThrowDataError({"Adventure", 1, "MaxLimit"}, "the chapter has created more adventures than MaxLimit " +
                                                     std::to_string(GetAdventureRefreshMaxLimit()));
  // Drawn even when a fixed power is used, so both cases make the same calls on the stream.
  double percent = GetAdventurePower(row.Group);
  // With MaxLimit 20 and 17 still to create, k is 3 and the power is 600. With 15 left, k is 5 and
  // the drawn share applies: 130 percent of 2000 gives 2600.
  double power = k < int(_preAdventurePower.size()) ? _preAdventurePower[std::size_t(k)] : percent / 100 * combatPower;

  AdventureAttr attr;
  attr.UUID = random.guid();
  attr.AdventureGroup = row.Group;
  attr.AdventureType = row.Type;
  attr.AdvMonsterGroup = enemy.Group;
  attr.MonsterPower = power;
  attr.RewardType = row.RewardType;
  attr.RewardNum = row.RewardNumber;
  attr.pointIndex = pointIndex;
  chapter.AddAdventure(attr);
  return attr;
}
