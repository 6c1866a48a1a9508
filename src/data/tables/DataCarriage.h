// Mystery-carriage table of a chapter: the visit interval and the three rewards of each carriage.
#pragma once

#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Carriage {
  static constexpr const char* RecordName = "Carriage";
  int Group = 0;
  int TimeInterval = 0;  // minutes between two visits
  int RewardType1 = 0;   // 0 gold (percent of the income per minute), 1 gems
  double Reward1 = 0;
  int RewardType2 = 0;
  double Reward2 = 0;
  int RewardType3 = 0;
  double Reward3 = 0;
  JSON_FIELDS(Group, TimeInterval, RewardType1, Reward1, RewardType2, Reward2, RewardType3, Reward3)
};

struct CarriageRewardStruct {
  int rewardType = 0;
  double rewardNumber = 0;
};

class DataCarriage : public Datas<DataCarriage> {
 public:
  static constexpr const char* ClassName = "DataCarriage";

  DataCarriage() = default;  // empty, unregistered
  explicit DataCarriage(int scene);
  explicit DataCarriage(std::vector<Carriage> rows);  // given rows, unregistered

  const std::vector<Carriage>& GetAllDataCarriages() const { return AllDataCarriages; }

  // First row of the id; null, with an error line, when there is none.
  const Carriage* GetCarriage(GroupKey key) const;
  // These require the row: NullReferenceException after the error line.
  int GetCarriageTimeInterval(GroupKey key) const;
  // The three rewards in column order, each raised by the chapter's rune-13 bonus in percent.
  std::vector<CarriageRewardStruct> GetCarriageReward(GroupKey key) const;

  std::vector<Carriage> AllDataCarriages;

 private:
  const Carriage& Require(GroupKey key) const;
};
