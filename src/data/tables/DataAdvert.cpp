/*
 * Finds advert offers by id and hands out their columns. GetAdvert is the soft lookup, which logs
 * and returns null; the accessors go through Require, which turns that null into a DataError, so a
 * missing row is both logged and thrown. References handed out point into AdvertLists and hold
 * only while that list is unchanged.
 */
#include "data/tables/DataAdvert.h"

#include "data/buildings/DataRunes.h"
#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"

DataAdvert::DataAdvert() : AdvertLists(LoadDatas<Advert>()) { RegisterSelf(); }

DataAdvert::DataAdvert(std::vector<Advert> rows) : AdvertLists(std::move(rows)) {}

const Advert* DataAdvert::GetAdvert(GroupKey id) const {
  for (const auto& a : AdvertLists)
    if (a.Group == id.value) return &a;
  engine::Log::error("not found " + std::to_string(id.value) + " in advert.json");
  return nullptr;
}

const Advert& DataAdvert::Require(int id) const {
  if (const Advert* a = GetAdvert(id)) return *a;
  ThrowDataError({Advert::RecordName, id, ""}, "no such advert offer");
}

const std::string& DataAdvert::GetAdvertName(GroupKey id) const { return Require(id).Name; }
const std::string& DataAdvert::GetAdvertDesc(GroupKey id) const { return Require(id).Describe; }
int DataAdvert::GetAdvertTimeInterval(GroupKey id) const { return Require(id).TimeInterval; }
int DataAdvert::GetAdvertLeftTime(GroupKey id) const { return Require(id).TimeInterval; }
int DataAdvert::GetAdvertFirstTime(GroupKey id) const { return Require(id).FirstTime; }
int DataAdvert::GetAdvertEnterTime(GroupKey id) const { return Require(id).EnterTime; }
AdvertType DataAdvert::GetAdvertType(GroupKey id) const { return static_cast<AdvertType>(Require(id).Type); }
int DataAdvert::GetAdvertRewardType(GroupKey id) const { return Require(id).RewardType; }

double DataAdvert::GetAdvertRewardNum(GroupKey id) const {
  const Advert& a = Require(id);
  const double r = a.RewardNumber;
  // The test is on the Type column, not the offer id: Expand is type 0 while ExpandOffer is id 1.
  // The bonus is a percentage, so 30 with a bonus of 20 gives 36.
  if (static_cast<AdvertType>(a.Type) != AdvertType::Expand) return r;
  return r + r * DataRunes::ChapterBonus(14) / 100;
}
