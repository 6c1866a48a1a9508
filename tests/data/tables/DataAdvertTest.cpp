/*
 * Checks the advert table both loaded from the global resource and built from rows handed in.
 * Loading happens in the constructor, so the resource fixture is declared before the table, and
 * the registry must then return that same object.
 */
#include "data/tables/DataAdvert.h"

#include <gtest/gtest.h>

#include "data/buildings/DataRunes.h"
#include "engine/kernel/Log.h"
#include "tests/data/ServiceTablesFixture.h"

namespace {

TEST(DataAdvert, LoadsTheGlobalTableAndRegisters) {
  ServiceResources res;
  DataAdvert t;
  EXPECT_EQ(FindDataTable<DataAdvert>(), &t);
  EXPECT_EQ(t.GetAdverts().size(), 3u);
  EXPECT_EQ(t.GetAdvertType(1), AdvertType::Expand);
  EXPECT_EQ(t.GetAdvertType(2.0), AdvertType::RewardCoin);
  EXPECT_EQ(t.GetAdvertType("3"), AdvertType::Speed);
}

TEST(DataAdvert, LeftTimeIsTheIntervalWhateverTheLeftTimeColumn) {
  ServiceResources res;
  DataAdvert t;
  for (int id : {1, 2, 3}) EXPECT_EQ(t.GetAdvertLeftTime(id), t.GetAdvertTimeInterval(id)) << id;
  EXPECT_EQ(t.GetAdvertLeftTime(1), 60);
}

TEST(DataAdvert, ExpandRewardTakesRune14) {
  ServiceResources res;
  // Loaded so that rune 14's AttrAdd list is there to be read.
  DataRunes runes(1);
  DataAdvert t;
  FakeRuneLevels levels;
  EXPECT_DOUBLE_EQ(t.GetAdvertRewardNum(1), 10);  // rune level 0
  // The level picks an entry counted from one, so level 2 reads 20 percent and 10 becomes 12.
  levels.levels[14] = 2;                          // AttrAdd "5;20"
  EXPECT_DOUBLE_EQ(t.GetAdvertRewardNum(1), 12);
  EXPECT_DOUBLE_EQ(t.GetAdvertRewardNum(3), 10);  // Speed never takes the rune
  EXPECT_DOUBLE_EQ(t.GetAdvertRewardNum(2), 10);
}

TEST(DataAdvert, MissingOfferLogsAndIsADataError) {
  DataAdvert t(std::vector<Advert>{});
  // GetAdvert logs and returns null, while the reward accessor throws.
  engine::Log::Capture log;
  EXPECT_EQ(t.GetAdvert(4), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not found 4 in advert.json"));
  EXPECT_THROW(t.GetAdvertRewardNum(4), DataError);
}

}  // namespace
