// Mystery-carriage table of a chapter: the visit interval and the three rewards of each carriage.
#pragma once

#include <vector>

#include "Datas.h"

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

  const std::vector<Carriage>& GetAllDataCarriages() const { return AllDataCarriages; }

  std::vector<Carriage> AllDataCarriages;
};
