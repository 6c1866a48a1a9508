// Global advert table: timings and rewards of the rewarded-advert offers floating on the HUD
// (1 Expand, 2 RewardCoin, 3 Speed).
#pragma once

#include <string>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

enum class AdvertType { min = -1, Expand = 0, RewardCoin = 1, Speed = 2 };

struct Advert {
  static constexpr const char* RecordName = "Advert";
  int Group = 0;
  std::string Name;
  std::string Describe;
  int TimeInterval = 0;
  int FirstTime = 0;
  int EnterTime = 0;
  int LeftTime = 0;  // not read: the icon stays for TimeInterval
  int Type = 0;      // an AdvertType value
  double RewardNumber = 0;
  int RewardType = 0;
  int Rewardratio = 0;
  int ExtraMoney = 0;
  JSON_FIELDS(Group, Name, Describe, TimeInterval, FirstTime, EnterTime, LeftTime, Type, RewardNumber, RewardType,
              Rewardratio, ExtraMoney)
};

// Every accessor requires its row: a missing offer logs "not found {0} in advert.json" and raises DataError.
class DataAdvert : public Datas<DataAdvert> {
 public:
  static constexpr const char* ClassName = "DataAdvert";
  static constexpr int ExpandOffer = 1;
  static constexpr int RewardCoinOffer = 2;
  static constexpr int SpeedOffer = 3;

  DataAdvert();                                   // loads the global table and registers
  explicit DataAdvert(std::vector<Advert> rows);  // given rows, unregistered (tests, tools)

  const std::vector<Advert>& GetAdverts() const { return AdvertLists; }

  const Advert* GetAdvert(GroupKey id) const;  // null with the error log when absent
  const std::string& GetAdvertName(GroupKey id) const;
  const std::string& GetAdvertDesc(GroupKey id) const;
  int GetAdvertTimeInterval(GroupKey id) const;
  int GetAdvertLeftTime(GroupKey id) const;  // the time the icon stays shown: TimeInterval
  int GetAdvertFirstTime(GroupKey id) const;
  int GetAdvertEnterTime(GroupKey id) const;
  AdvertType GetAdvertType(GroupKey id) const;
  int GetAdvertRewardType(GroupKey id) const;
  // RewardNumber, raised by rune 14 of the loaded chapter for Expand offers.
  double GetAdvertRewardNum(GroupKey id) const;

  std::vector<Advert> AdvertLists;

 private:
  const Advert& Require(int id) const;
};
