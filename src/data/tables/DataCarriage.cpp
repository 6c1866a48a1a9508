/*
 * Looks up carriage rows and builds their reward list. GetCarriage logs and returns null for an
 * unknown id, and Require turns that null into a NullReferenceException for the accessors that
 * cannot go on without a row.
 */
#include "data/tables/DataCarriage.h"

#include "data/buildings/DataRunes.h"
#include "engine/kernel/Log.h"

DataCarriage::DataCarriage(int scene) : AllDataCarriages(LoadDatas<Carriage>(scene)) { RegisterSelf(); }

DataCarriage::DataCarriage(std::vector<Carriage> rows) : AllDataCarriages(std::move(rows)) {}

const Carriage* DataCarriage::GetCarriage(GroupKey key) const {
  for (const auto& r : AllDataCarriages)
    if (r.Group == key.value) return &r;
  engine::Log::error("not found " + std::to_string(key.value) + " in Carriage.json");
  return nullptr;
}

const Carriage& DataCarriage::Require(GroupKey key) const {
  const Carriage* r = GetCarriage(key);
  if (!r) throw NullReferenceException("Carriage row " + std::to_string(key.value) + " not found");
  return *r;
}

int DataCarriage::GetCarriageTimeInterval(GroupKey key) const { return Require(key).TimeInterval; }

std::vector<CarriageRewardStruct> DataCarriage::GetCarriageReward(GroupKey key) const {
  const Carriage& r = Require(key);
  std::vector<CarriageRewardStruct> out{
      {r.RewardType1, r.Reward1}, {r.RewardType2, r.Reward2}, {r.RewardType3, r.Reward3}};
  // The bonus raises all three rewards whatever their type: 50 with a bonus of 10 becomes 55. Only
  // the copies in out change, not the table row.
  double bonus = DataRunes::ChapterBonus(13);
  if (bonus != 0.0)
    for (auto& e : out) e.rewardNumber *= 1 + bonus / 100;
  return out;
}
