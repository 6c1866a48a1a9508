// The shipped teacher, staff, office, shop, advert, sign-in and chapter tables resolve at every level and id
// the game asks for, without an error, a division by zero or a value that breaks a rule downstream.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataRunes.h"
#include "data/buildings/DataStaff.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/ChapterRunes.h"
#include "data/tables/DataAdvert.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataShop.h"
#include "data/tables/DataSignIn.h"
#include "tests/support/ShippedAssets.h"

namespace {

// Ids have to run 1, 2, 3 in row order, and each id must also load its teacher, staff and office
// tables.
TEST(ServiceDataCheck, ChaptersAreNumberedByPositionAndEachLoads) {
  ShippedAssets assets;
  DataScenes scenes;
  ASSERT_GE(scenes.ScenesCount(), 2);
  for (int i = 0; i < scenes.ScenesCount(); ++i) {
    const int chapter = scenes.GetAllScenes()[std::size_t(i)].Group;
    SCOPED_TRACE(chapter);
    EXPECT_EQ(chapter, i + 1);  // the scene-change window pairs its entries with rows by position
    EXPECT_NO_THROW({
      DataTeacher t(chapter);
      DataStaff s(chapter);
      DataPublicity p(chapter);
    });
    EXPECT_FALSE(scenes.SceneName(chapter).empty());
    EXPECT_FALSE(scenes.SceneDesc(chapter).empty());
    EXPECT_GE(scenes.SceneNeedHonro(chapter), 0);
    EXPECT_GT(scenes.SceneInitCoin(chapter), 0);
    EXPECT_GE(scenes.SceneInitHonor(chapter) + scenes.SceneInitRunes(chapter) + scenes.SceneInitSolderSoul(chapter) +
                  scenes.SceneInitGems(chapter),
              0);
    EXPECT_GT(scenes.SceneOffLineRate(chapter), 0);
    EXPECT_GT(scenes.SceneOffLineTime(chapter), 0);  // no rune installed: the table's own minutes
    EXPECT_GT(scenes.GetScenes(chapter)->OfflineGemCost, 0);
    EXPECT_GT(scenes.GetScenes(chapter)->AdCountRewardGem, 0);
  }
  // Any requirement above 0 here would leave a new player without a chapter to enter.
  EXPECT_EQ(scenes.SceneNeedHonro(1), 0);  // the first chapter is open from the start
}

TEST(ServiceDataCheck, EveryTeacherLevelResolves) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataTeacher t(chapter);
    // Teachers have one row per level, so the set reduces the rows to one id per teacher.
    std::set<int> groups;
    for (const auto& row : t.GetAllTeachers()) groups.insert(row.Group);
    ASSERT_FALSE(groups.empty());
    for (int g : groups) {
      SCOPED_TRACE(g);
      const auto rows = t.GetTheachers(g);
      // The windows offer levels 0 .. row count - 1: every one needs its row.
      for (int lv = 0; lv < int(rows.size()); ++lv) {
        SCOPED_TRACE(lv);
        // Asserted because the row is dereferenced further down.
        ASSERT_NE(t.GetTeacher(g, lv), nullptr);
        auto [code, amount] = t.GetLvUpCost(g, lv);
        EXPECT_EQ(code, lv == 0 ? 0 : 1);  // hiring in gold, later steps in gems
        EXPECT_GE(amount, 0);
        // The last level has no step after it, so its price may be 0. With four rows, levels 0 to
        // 2 need a real price and level 3 does not.
        if (lv + 1 < int(rows.size())) {
          EXPECT_GT(amount, 0);
        }
        EXPECT_GE(t.GetNeedBuildLv(g, lv), 1);
        EXPECT_GE(t.GetInComeAddtion(g, lv), 0);
        EXPECT_GE(t.GetSuccessOddAddtion(g, lv), 0);
        EXPECT_GE(t.GetSpeedUpAddition(g, lv), 0);
        EXPECT_LT(t.GetSpeedUpAddition(g, lv), 100);  // the training time is reduced by it
        EXPECT_EQ(t.GetTeacher(g, lv)->TeacherType, t.GetTeacherType(g));
      }
      // The building needed must read the same from the level 1 row as from GetNeedBuildUnlock;
      // otherwise a new chapter record and the unlock check would disagree.
      ASSERT_NE(t.GetTeacher(g, 1), nullptr);  // a new chapter record reads NeedBuilder from level 1
      EXPECT_EQ(t.GetTeacher(g, 1)->NeedBuilder, t.GetNeedBuildUnlock(g));
      EXPECT_GT(t.GetNeedBuildUnlock(g), 0);
      EXPECT_FALSE(t.GetTeacherName(g).empty());
      EXPECT_FALSE(t.GetTeacherDesc(g).empty());
      EXPECT_FALSE(t.GetTeacherIcon(g).empty());
      EXPECT_GE(t.GetNeedHonor(g), 0);
    }
    // Steps through the enum by number, so every value between the two ends is asked for. A course
    // type must be answered without an error, whatever the chapter offers.
    for (int type = int(TeacherType::Fencing); type <= int(TeacherType::Olympiad); ++type)
      EXPECT_NO_THROW(t.GetTheachersGroupOnBuildId(type)) << "course type " << type;
  }
}

TEST(ServiceDataCheck, EveryStaffLevelResolves) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataStaff s(chapter);
    std::set<int> types;
    for (const auto& row : s.AllDataStaffs) types.insert(row.Group);
    ASSERT_FALSE(types.empty());
    for (int type : types) {
      SCOPED_TRACE(type);
      const int maxLv = s.StaffMaxLevel(type);
      // The division is between integers: 50 levels over 5 rows give 10, but 4 levels over 5 rows
      // would give 0 and then a division by zero.
      ASSERT_GE(maxLv, int(s.GetStaffs(type).size()));  // the price divides by MaxLv / rows
      EXPECT_FALSE(s.StaffName(type).empty());
      for (int lv = 1; lv <= maxLv; ++lv) {
        SCOPED_TRACE(lv);
        ASSERT_NE(s.GetStaff(type, lv), nullptr);
        EXPECT_GT(s.StaffServerTime(type, lv), 0);  // the registration throughput divides by it
        EXPECT_GT(s.StaffQueueNumMax(type, lv), 0);
        const double price = s.StaffLvUpCost(type, lv);
        // Infinity would pass the test for being above 0, and a floating-point division by zero
        // raises no exception, so finiteness is checked separately.
        EXPECT_TRUE(std::isfinite(price));
        EXPECT_GT(price, 0);
        EXPECT_GE(s.LvUpNeedHonor(type, lv), 0);
      }
      EXPECT_EQ(s.GetStaff(type, maxLv + 1), nullptr);  // the last stage tops at MaxLv
      // There is no row one level past the top, but the honor lookup must still answer there
      // without throwing.
      EXPECT_NO_THROW(s.LvUpNeedHonor(type, maxLv + 1));
    }
  }
}

// Walks the recruit office through all its levels, and each campaign at every level, then checks
// each campaign's own cost and duration.
TEST(ServiceDataCheck, EveryOfficeLevelAndCampaignResolves) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataPublicity p(chapter);
    const int office = DataPublicity::RecruitOfficeGroup;
    ASSERT_NE(p.GetPublicity(office), nullptr);
    const Publicity& row = *p.GetPublicity(office);
    const int maxLv = p.MaxLv(office);
    ASSERT_GE(maxLv, 2);
    // The second value of the pair is the upper end of the stage, so the stage holding the top
    // level must end exactly there.
    EXPECT_EQ(p.LvStage(office, maxLv).second, maxLv);
    // The three campaign cells are parallel lists in which one index picks the gain, the cost and
    // the time. Their lengths must match, or a campaign would lack one of them.
    const std::size_t campaigns = CellLists::Split(row.RecruitAddtion).size();
    EXPECT_EQ(CellLists::Split(row.RecruitCost).size(), campaigns);
    EXPECT_EQ(CellLists::Split(row.RecruitTime).size(), campaigns);
    double previous = 0;
    for (int lv = 1; lv <= maxLv; ++lv) {
      SCOPED_TRACE(lv);
      const double rate = p.RecruitEfficiency(office, lv);
      EXPECT_GT(rate, 0);  // the spawn interval is 60 / rate
      // The rate may stay level but must not fall from one office level to the next. Starting
      // previous at 0 lets level 1 pass.
      EXPECT_GE(rate, previous);
      previous = rate;
      EXPECT_GT(p.LvUpCost(office, lv), 0);
      // Index -1 is asked for as well as the real campaigns, and it too must give a value above 0.
      for (int c = -1; c < int(campaigns); ++c) EXPECT_GT(p.RecruitAddtion(office, lv, c), 0);
    }
    for (int c = 0; c < int(campaigns); ++c) {
      SCOPED_TRACE(c);
      EXPECT_GE(p.RecruitAdd(office, c), 0);
      // Only zero is ruled out; the sign of the cost is left open.
      EXPECT_NE(p.RecruitCost(office, c, 1000), 0);
      EXPECT_GT(p.RecruitTime(office, c), 0);
    }
  }
}

TEST(ServiceDataCheck, EveryShopItemResolves) {
  ShippedAssets assets;
  DataShop shop;
  std::set<int> ids;
  // The insert reports false for an id already present, so this loop collects the ids and finds
  // duplicates in one pass.
  for (const auto& row : shop.GetAllShops()) EXPECT_TRUE(ids.insert(row.Group).second) << "duplicate " << row.Group;
  // Items the code and the product table name.
  for (int id = 0; id <= 18; ++id) EXPECT_TRUE(ids.count(id)) << id;
  EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), [](int id) { return id >= 100; }));
  EXPECT_EQ(shop.ShopItemType(17), ShopItemType::NoAds);
  EXPECT_EQ(shop.ShopItemType(11), ShopItemType::OnLineManager);
  EXPECT_EQ(shop.ShopItemType(12), ShopItemType::OnLineManager);
  EXPECT_GT(shop.ShopItemOnLineIncomeBonus(11), 0);
  EXPECT_GT(shop.ShopItemOnLineIncomeBonus(12), 0);
  for (int pack : {10, 13, 14, 15, 16}) EXPECT_EQ(shop.ShopItemType(pack), ShopItemType::Package) << pack;
  EXPECT_GT(shop.ShopItemOnLineIncome(13), 0);
  EXPECT_GT(shop.ShopItemOnLineIncome(18), 0);
  auto noAds = shop.ShopItemPackages(10);
  // Pack 10 must contain item 17, the no-ads item itself.
  EXPECT_TRUE(std::any_of(noAds.begin(), noAds.end(), [](const ShopPackageItem& e) { return e.Type == 17; }));

  for (int id : ids) {
    SCOPED_TRACE(id);
    const auto type = shop.ShopItemType(id);
    // Both ends of the enum are asserted, so the type comparisons further down work with a known
    // value.
    ASSERT_GE(int(type), int(ShopItemType::Min));
    ASSERT_LE(int(type), int(ShopItemType::OnLineIncome));
    // The callback hands the text key back unchanged, so the name can be checked without loading a
    // language.
    EXPECT_FALSE(shop.ShopItemName(id, [](const std::string& key) { return key; }).empty());
    EXPECT_FALSE(shop.ShopItemDescription(id).empty());
    // The price is parsed with std::stod below, which stops at the first character that cannot
    // belong to a number: in the default locale "4,99" would be read as 4.
    EXPECT_EQ(shop.ShopItemBilling(id).find(','), std::string::npos);
    EXPECT_GE(shop.ShopItemDiscount(id), 0);
    EXPECT_LT(shop.ShopItemDiscount(id), 100);
    EXPECT_GE(shop.ShopItemGems(id), 0);
    // Ids from 100 up are paid for in gems and the lower ones in money. Item 0 falls in neither
    // branch, so no price is required of it.
    if (id >= 100) {
      // Coin items bought with gems, paying minutes of income.
      EXPECT_EQ(type, ShopItemType::OnLineIncome);
      EXPECT_GT(shop.ShopItemSellingPriceOnGameCurrency(id), 0);
      EXPECT_GT(shop.ShopItemOnLineIncome(id), 0);
    } else if (id > 0) {
      EXPECT_GT(std::stod(shop.ShopItemBilling(id)), 0);  // sold for money
    }
    if (type == ShopItemType::OffLineManager) {
      EXPECT_GT(shop.ShopItemOfflineTime(id), 0);
    }
    if (type == ShopItemType::Package) {
      for (const auto& e : shop.ShopItemPackages(id)) {
        // Everything in a pack must itself be a shop item, and contents numbered 100 or more must
        // be of the income type.
        EXPECT_TRUE(ids.count(e.Type)) << "content " << e.Type;
        if (e.Type >= 100) {
          EXPECT_EQ(shop.ShopItemType(e.Type), ShopItemType::OnLineIncome);
        }
      }
      // Currencies in a pack are listed apart from its items, with codes 0 to 3 and an amount
      // above 0.
      for (const auto& e : shop.ShopItemOtherCurrency(id)) {
        EXPECT_GE(e.Type, 0);
        EXPECT_LE(e.Type, 3);
        EXPECT_GT(e.Number, 0);
      }
    }
  }
}

TEST(ServiceDataCheck, AdvertOffersOneToThreeHaveTheirTypes) {
  ShippedAssets assets;
  DataAdvert adverts;
  // Ordered by offer id starting at 1, hence the id - 1 when it is read.
  const AdvertType expected[] = {AdvertType::Expand, AdvertType::RewardCoin, AdvertType::Speed};
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(adverts.GetAdvert(id), nullptr);
    EXPECT_EQ(adverts.GetAdvertType(id), expected[id - 1]);
    EXPECT_FALSE(adverts.GetAdvertName(id).empty());
    EXPECT_FALSE(adverts.GetAdvertDesc(id).empty());
    EXPECT_GT(adverts.GetAdvertTimeInterval(id), 0);
    EXPECT_GE(adverts.GetAdvertFirstTime(id), 0);
    EXPECT_GE(adverts.GetAdvertEnterTime(id), 0);
    // The time left starts out as the full interval.
    EXPECT_EQ(adverts.GetAdvertLeftTime(id), adverts.GetAdvertTimeInterval(id));
    EXPECT_GE(adverts.GetAdvertRewardNum(id), 0);
  }
  EXPECT_GT(adverts.GetAdvertRewardNum(DataAdvert::ExpandOffer), 0);  // recruits brought by the airship
  EXPECT_GT(adverts.GetAdvertRewardNum(DataAdvert::SpeedOffer), 0);   // seconds of speed-up
  EXPECT_GT(adverts.GetAdvert(DataAdvert::RewardCoinOffer)->Rewardratio, 0);
}

TEST(ServiceDataCheck, SignInDaysOneToSevenGrantKnownRewards) {
  ShippedAssets assets;
  DataSignIn signIn;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    ASSERT_NE(signIn.GetSignIn(day), nullptr);
    const int type = signIn.GetRewardType(day);
    // Reward types 4 and 5 are not accepted, although 6 is.
    EXPECT_TRUE(type == 0 || type == 1 || type == 2 || type == 3 || type == 6) << type;
    EXPECT_GT(signIn.GetRewardValue(day), 0);
  }
}

// Checks the links in both directions: each teacher needs an existing classroom of the same course
// type, and each classroom's course type must be accepted by the teacher table. Desks must name
// staff that have rows.
TEST(ServiceDataCheck, TeachersAndDeskStaffMatchTheBuildingTable) {
  ShippedAssets assets;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataTeacher teachers(chapter);
    DataStaff staff(chapter);
    DataBuilder builder(chapter);
    std::set<int> groups;
    for (const auto& row : teachers.GetAllTeachers()) groups.insert(row.Group);
    for (int g : groups) {
      SCOPED_TRACE(g);
      const int room = teachers.GetNeedBuildUnlock(g);
      // Asserted first, since the two lines below ask for details of this room.
      ASSERT_NE(builder.GetBuilder(room), nullptr) << "classroom " << room;
      EXPECT_EQ(builder.BuilderType(room), BuildType::ClassRoom);
      EXPECT_EQ(builder.FuncBuildType(room), teachers.GetTeacherType(g));
    }
    for (const auto& b : builder.GetAllBuilder()) {
      if (b.BuildType != int(BuildType::ClassRoom)) continue;
      EXPECT_NO_THROW(teachers.GetTheachersGroupOnBuildId(builder.FuncBuildType(b.Group))) << "classroom " << b.Group;
    }
    for (const auto& desk : builder.GetAllBaseBuilder()) {
      // A desk with -1 has no staff member assigned, so there is nothing to look up.
      if (desk.StaffGroup == -1) continue;
      EXPECT_FALSE(staff.GetStaffs(desk.StaffGroup).empty()) << "staff " << desk.StaffGroup;
    }
  }
}

// The rune-raised values at every level of runes 6 (offline time) and 14 (advert reward).
class RuneLevels : public IRuneLevels {
 public:
  RuneLevels() { ChapterRunes::Install(this); }
  ~RuneLevels() override { ChapterRunes::Install(nullptr); }
  // Only the selected rune has a level and all others read 0, so a change in a value can come from
  // that rune alone.
  int GetRunesLevel(int runeGroup) const override { return runeGroup == rune ? level : 0; }
  int rune = 0;
  int level = 0;
};

TEST(ServiceDataCheck, RuneRaisedOfflineTimeAndAdvertRewardAtEveryRuneLevel) {
  ShippedAssets assets;
  DataScenes scenes;
  DataAdvert adverts;
  // Read straight from the row, not through GetAdvertRewardNum, which gives the rune-raised value.
  // It is the base that no rune level may fall below.
  const double expand = adverts.GetAdvert(DataAdvert::ExpandOffer)->RewardNumber;
  for (int chapter : ShippedChapters()) {
    SCOPED_TRACE(chapter);
    DataRunes runes(chapter);
    RuneLevels levels;
    // The loop counts in the installed object's own fields, so each step changes the level the
    // tables see. The second loop selects rune 14 and restarts at 0, which also takes rune 6 out
    // of play.
    for (levels.rune = 6, levels.level = 0; levels.level <= runes.GetRunesMaxLv(6); ++levels.level) {
      const double minutes = scenes.SceneOffLineTime(chapter);
      EXPECT_TRUE(std::isfinite(minutes)) << levels.level;
      // Compared with the raw row value, so a rune may lengthen the offline time or leave it
      // alone, but not shorten it.
      EXPECT_GE(minutes, scenes.GetScenes(chapter)->OffLineTime) << levels.level;
    }
    for (levels.rune = 14, levels.level = 0; levels.level <= runes.GetRunesMaxLv(14); ++levels.level)
      EXPECT_GE(adverts.GetAdvertRewardNum(DataAdvert::ExpandOffer), expand) << levels.level;
  }
}

}  // namespace
