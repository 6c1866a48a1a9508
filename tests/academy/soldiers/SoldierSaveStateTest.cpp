/*
 * Checks that a soldier's save record survives a trip through JSON, and that tree names and their
 * enum values convert both ways. The record tests compare the written text of whole records, so a
 * field that is lost or changed shows up without being named in an assertion. Member names and
 * tree names are part of the stored format: renaming one breaks existing saves or tree files.
 */
#include "academy/soldiers/SoldierSaveState.h"

#include <gtest/gtest.h>

#include "academy/soldiers/SoldierTreeName.h"
#include "engine/values/Json.h"

namespace {

TEST(SoldierSaveState, ARecordWritesItsStoredNamesAndReadsBackWhole) {
  SoldierSaveState s;
  s.px = "1.5";
  s.py = "-2.25";
  s.flipX = -1;
  s.flipY = 1;
  s.rank = 2;
  s.treeState = int(SoldierTreeName::GoDorm);
  s.treeStep = 7;
  s.timer = "3.5";
  s.queueIndex = 1;
  s.bedFacilityId = 2;
  s.dormBuildId = 20;
  s.useBed = true;
  // Zero is a real value here and differs from the fresh record's -1, so it must be written and
  // not mistaken for unset.
  s.trainState = 0;
  std::string text = engine::json::write(s);
  EXPECT_NE(text.find("\"queueIndex\":1"), std::string::npos) << text;
  EXPECT_NE(text.find("\"useBed\":true"), std::string::npos) << text;
  auto back = engine::json::parse<SoldierSaveState>(text, "SoldierState");
  EXPECT_EQ(engine::json::write(back), text);
}

TEST(SoldierSaveState, AMissingMemberReadsItsZeroAndResetKeepsTheBed) {
  // A record that lacks members (as one written before they existed) reads them as zero.
  auto s = engine::json::parse<SoldierSaveState>(R"({"px":"1","py":"2","treeState":3})", "SoldierState");
  EXPECT_EQ(s.treeState, 3);
  EXPECT_EQ(s.queueIndex, 0);
  SoldierSaveState fresh;
  EXPECT_EQ(fresh.timer, "0");
  EXPECT_EQ(fresh.trainState, -1);
  EXPECT_EQ(fresh.roomFacilityId, -1);
  fresh.treeStep = 9;
  fresh.timer = "4";
  fresh.trainState = 1;
  fresh.roomFacilityId = 3;
  fresh.buildId = 5;
  fresh.queueIndex = 2;
  fresh.bedFacilityId = 1;
  fresh.dormBuildId = 20;
  fresh.useBed = true;
  // Reset returns the progress fields to their fresh values but leaves the three bed fields alone.
  // The expected record is therefore a fresh one with just those three set.
  fresh.Reset();
  EXPECT_EQ(engine::json::write(fresh), engine::json::write([] {
              SoldierSaveState r;
              r.bedFacilityId = 1;
              r.dormBuildId = 20;
              r.useBed = true;
              return r;
            }()));
}

TEST(SoldierTreeName, NamesAndValuesMatchTheTreeFiles) {
  EXPECT_EQ(EnumName(SoldierTreeName::CheckIn), "CheckIn");
  EXPECT_EQ(EnumName(SoldierTreeName::S1Advanced2), "S1Advanced2");
  // A value outside the enum gives an empty name, which the loop below relies on to find gaps.
  EXPECT_EQ(EnumName(SoldierTreeName(22)), "");
  for (int i = 0; i < SoldierTreeNameCount; ++i) {
    auto name = EnumName(SoldierTreeName(i));
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(SoldierTreeNameFromName(name), SoldierTreeName(i));
  }
  // The lookup is case-sensitive, and an unknown name gives nullopt instead of a default tree.
  EXPECT_EQ(SoldierTreeNameFromName("checkin"), std::nullopt);
}

}  // namespace
