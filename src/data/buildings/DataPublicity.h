// Recruitment-office table of a chapter: office levels and their prices, the recruiting rate per level and the
// recruitment campaigns (bonus, price, duration).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/tables/Datas.h"
#include "data/tables/GroupKey.h"

struct Publicity {
  static constexpr const char* RecordName = "Publicity";
  int BuildGroup = 0;
  int MaxLv = 0;
  std::string LvStage;         // "10;20;30": top level of each rate stage
  std::string Addation;        // "base,step;...": recruits per minute at a stage's first level and per level
  std::string LvUpCost;        // "p1;p2;...": entry i is the price from level i+1 to i+2
  std::string RecruitAddtion;  // per campaign: percent added to the rate
  std::string RecruitCost;     // per campaign: percent of the income per minute, or not above 0 for an advert
  std::string RecruitTime;     // per campaign: minutes
  JSON_FIELDS(BuildGroup, MaxLv, LvStage, Addation, LvUpCost, RecruitAddtion, RecruitCost, RecruitTime)
};

// List entries are parsed strictly: an entry that is no number raises DataError naming the table and the office.
// A level or campaign outside the lists is a caller error and raises DataError too.
class DataPublicity : public Datas<DataPublicity> {
 public:
  static constexpr const char* ClassName = "DataPublicity";
  static constexpr int RecruitOfficeGroup = 4;  // the office the soldier spawner asks for

  DataPublicity() = default;  // empty, unregistered
  explicit DataPublicity(int chapter);
  explicit DataPublicity(std::vector<Publicity> rows);  // given rows, unregistered (tests, tools)

  const std::vector<Publicity>& GetAllPublicitys() const { return Publicitys; }

  // First row of the office; null with the error log "{0} not found in Publicity.json" when absent.
  const Publicity* GetPublicity(GroupKey group) const;
  int MaxLv(GroupKey group) const;  // requires the row
  // (index, top level) of the rate stage that holds the level; (0, 0) without a row.
  std::pair<int, int> LvStage(GroupKey group, int level) const;
  double LvUpCost(GroupKey group, int level) const;
  double RecruitEfficiency(GroupKey group, int level) const;
  double RecruitAdd(GroupKey group, int campaign) const;
  // Rate at `level` with the running campaign applied (-1 = none). The campaign index lives in the chapter
  // record, so the caller passes it.
  double RecruitAddtion(GroupKey group, int level, int runningCampaign) const;
  // Price of a campaign from the academy's gold income per minute; negative = paid by watching an advert.
  double RecruitCost(GroupKey group, int campaign, double incomePerMinute) const;
  double RecruitTime(GroupKey group, int campaign) const;

  std::vector<Publicity> Publicitys;
};
