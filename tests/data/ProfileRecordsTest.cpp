/*
 * Checks how the player profile, the settings, and the soldier and shop records start, change and
 * come back from storage. The reload tests save a record in an inner block, move the clock and
 * build a new one, so that what they read has passed through the store. Other tests compare the
 * stored text directly, to show what is written at once and what waits for a full save. The
 * soldier and shop tests share a fixture that installs a rune source before a record is created,
 * as the experience rules ask for rune levels.
 */
#include "data/economy/ChapterRunes.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/BeanSolider.h"
#include "data/records/BeanSystemInfo.h"
#include "data/tables/DataEntity.h"
#include "engine/presentation/Device.h"
#include "tests/data/DataFixture.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

using BeanPlayerInfoTest = DataFixture;

TEST_F(BeanPlayerInfoTest, AFirstStartGetsTheNewGameProfile) {
  BeanPlayerInfo p;
  const PlayerAttr& a = p.PlayerInfo;
  EXPECT_EQ(a.PlayGameDay, 1);
  EXPECT_TRUE(a.IsNewDay);
  EXPECT_TRUE(a.IsFirstEnterGame);
  EXPECT_EQ(a.LoginTime, FixtureNow());
  EXPECT_EQ(a.FirstEnterGameTime, FixtureNow());
  EXPECT_EQ(a.NoadsPackTimeLeft, FixtureNow().addHours(72));
  EXPECT_EQ(a.TodayExchangeRunesTime, 5);
  EXPECT_EQ(a.TodayExchangeSoldierSoulTime, 5);
  EXPECT_EQ(a.TodayOpenPurchaseCoinWindowTimes, 3);
  EXPECT_EQ(a.CurrentScene, 1);
  // Written when created, before the reset: the stored day counter is still 0 until the next full save.
  EXPECT_NE(Text("BeanPlayerInfo").find("\"PlayGameDay\":0"), std::string::npos);
  EXPECT_NE(Text("BeanPlayerInfo").find("\"FirstEnterGameTime\":\"03/07/2024 18:05:09\""), std::string::npos);
}

struct ReloadCase {
  double hoursLater;
  bool newDay;
  int day;
  // GoogleTest finds this friend by argument lookup and uses it to show a failing parameter as,
  // say, "23 h" instead of its raw bytes.
  friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.hoursLater << " h"; }
};

// DataFixture already brings in the GoogleTest base class, so only the parameter interface is
// added. Deriving from TestWithParam would bring that base in a second time.
class BeanPlayerInfoReload : public DataFixture, public ::testing::WithParamInterface<ReloadCase> {};

// Each case stores a used-up day, moves the clock and loads again. A new day must restore the
// daily values; otherwise the stored ones must return unchanged.
TEST_P(BeanPlayerInfoReload, ADayBeginsTwentyFourHoursAfterTheLastReset) {
  {
    // The values set here all differ from those of a fresh day, so a reset and a plain reload
    // cannot be confused.
    BeanPlayerInfo p;
    p.SetTotalTodayWatchAdCount(4);
    p.SetTodayExchangeRunesTime(1);
    p.SetIsTodaySign(true);
    p.SetTodayOpenPurchaseCoinWindowTimes(0);
    p.Save();
  }
  Clock::advance(TimeSpan::fromHours(GetParam().hoursLater));
  BeanPlayerInfo p;
  EXPECT_EQ(p.IsNewDay(), GetParam().newDay);
  EXPECT_EQ(p.PlayerGameDay(), GetParam().day);
  if (GetParam().newDay) {
    EXPECT_EQ(p.TotalTodayWatchAdCount(), 0);
    EXPECT_EQ(p.TodayExchangeRunesTime(), 5);
    EXPECT_FALSE(p.IsTodaySign());
    EXPECT_EQ(p.TodayOpenPurchaseCoinWindowTimes(), 3);
    EXPECT_EQ(p.PlayerInfo.LoginTime, FixtureNow().addHours(GetParam().hoursLater));
  } else {
    EXPECT_EQ(p.TotalTodayWatchAdCount(), 4);
    EXPECT_EQ(p.TodayExchangeRunesTime(), 1);
    EXPECT_TRUE(p.IsTodaySign());
    EXPECT_EQ(p.PlayerInfo.LoginTime, FixtureNow());
  }
}

// 23.99 hours is still day 1 and exactly 24 starts day 2. 49 hours contain two whole days, so the
// counter goes to 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(Hours, BeanPlayerInfoReload,
                         ::testing::Values(ReloadCase{23, false, 1}, ReloadCase{23.99, false, 1},
                                           ReloadCase{24, true, 2}, ReloadCase{49, true, 3},
                                           ReloadCase{-5, false, 1}));  // a clock set back is no new day

TEST_F(BeanPlayerInfoTest, TheDailyResetRunsOncePerDay) {
  {
    BeanPlayerInfo p;
    p.Save();
  }
  Clock::advance(TimeSpan::fromHours(49));
  {
    BeanPlayerInfo p;
    p.Save();
  }
  // This is 50 hours after the first start but only one hour after the saved reset. The next day
  // is therefore measured from the reset, and the counter stays at 3.
  Clock::advance(TimeSpan::fromHours(1));
  BeanPlayerInfo p;
  EXPECT_FALSE(p.IsNewDay());
  EXPECT_EQ(p.PlayerGameDay(), 3);
}

struct AdCountCase {
  int state;
  int count;
  int expected;
};

TEST_F(BeanPlayerInfoTest, MoreThanFiveAdvertsMakeTheDailyGemBoxAvailableOnce) {
  // Each case gives the starting state, the advert count and the expected state. Six adverts lift
  // state 0 to 1 while five do not, and states 1 and 2 stay as they are whatever the count.
  for (AdCountCase c : {AdCountCase{0, 6, 1}, AdCountCase{0, 5, 0}, AdCountCase{2, 9, 2}, AdCountCase{1, 7, 1}}) {
    BeanPlayerInfo p;
    // The state goes in before the count because setting the count is what may raise it.
    p.SetGetAdsRewardState(c.state);
    p.SetTotalTodayWatchAdCount(c.count);
    EXPECT_EQ(p.GetAdsRewardState(), c.expected) << c.state << " " << c.count;
    EXPECT_EQ(p.TotalTodayWatchAdCount(), c.count);
  }
}

using BeanSystemInfoTest = DataFixture;

TEST_F(BeanSystemInfoTest, NewSettingsTakeTheDeviceLanguageAndSwitchSoundsOn) {
  // Has to come before the record is built, since new settings read the device language at that
  // point.
  engine::Device::setSystemLanguage(22);
  BeanSystemInfo s;
  EXPECT_EQ(s.Language(), 22);
  EXPECT_TRUE(s.IsOpenMusic());
  EXPECT_TRUE(s.IsOpenSound());
  EXPECT_FALSE(s.IsRestore());
  EXPECT_EQ(s.SystemInfo.Version, engine::Device::appVersion());
  // The device language is shared by the whole process; without this, later tests would still see
  // 22.
  engine::Device::reset();
}

TEST_F(BeanSystemInfoTest, SettingsStoreThenAnnounce) {
  BeanSystemInfo s;
  engine::Lifetime owner;
  std::vector<std::string> seen;
  // The handlers read the settings back while they are being notified. An entry "2-" thus proves
  // that the music switch was already stored as off when change 2 was announced.
  ChangeNotify::DataModifyHandleSingle().connect(owner, [&](ChangeNotifys k) {
    seen.push_back(std::to_string(int(k)) +
                   (k == ChangeNotifys::MusicChange ? (s.IsOpenMusic() ? "+" : "-") : (s.IsOpenSound() ? "+" : "-")));
  });
  ChangeNotify::LanguageModifyHandle().connect(
      owner, [&](int lang) { seen.push_back("lang" + std::to_string(lang) + "/" + std::to_string(s.Language())); });
  s.SetIsOpenMusic(false);
  s.SetIsOpenSound(false);
  s.SetLanguage(40);
  // Leaves no entry in the list: the restore flag is stored without either signal.
  s.SetIsRestore(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"2-", "3-", "lang40/40"}));
}

// Members are built before the constructor body runs, and destroyed after the destructor body. The
// rune source is therefore complete when installed, and uninstalled before it goes away.
class SoldierRecords : public DataFixture {
 protected:
  struct RuneLevels : IRuneLevels {
    int rune9 = 0;
    int GetRunesLevel(int g) const override { return g == 9 ? rune9 : 0; }
  };
  SoldierRecords() { ChapterRunes::Install(&runes); }
  ~SoldierRecords() override { ChapterRunes::Install(nullptr); }
  DataEntity tables{1};
  RuneLevels runes;
};

TEST_F(SoldierRecords, ANewGameHasOneRecordPerSoldierTypeInTableOrder) {
  BeanSolider s;
  ASSERT_EQ(s.SoliderAttrs.size(), 2u);
  EXPECT_EQ(s.SoliderAttrs[0].Group, 1);
  EXPECT_EQ(s.SoliderAttrs[1].Group, 2);
  for (const auto& a : s.SoliderAttrs) {
    EXPECT_EQ(a.Level, 1);
    EXPECT_EQ(a.Exp, 0);
    EXPECT_FALSE(a.IsUnlock || a.FirstSuccess || a.ShowLvUp);
  }
  // Compares the whole text, so renaming, adding or reordering a saved field fails here.
  EXPECT_EQ(Text("BeanSolider"),
            R"([{"Group":1,"FirstSuccess":false,"IsUnlock":false,"Level":1,"Exp":0,"StarLv":0,"ShowLvUp":false},)"
            R"({"Group":2,"FirstSuccess":false,"IsUnlock":false,"Level":1,"Exp":0,"StarLv":0,"ShowLvUp":false}])");
}

TEST_F(SoldierRecords, TheRuneNineBonusAppliesToTheWholeExperiencePassedIn) {
  BeanSolider s;
  s.SetSoliderLv(1, 2);  // needs 100 + 10 * 2 = 120
  s.SetSoliderExp(1, 100);
  EXPECT_EQ(s.GetSoliderExp(1), 100);
  runes.rune9 = 1;  // +10 %
  // Passing 100 again changes the total by nothing, yet the result is 100 * 1.1 = 110, so the
  // bonus is taken on the full value and not on the gain. 110 is still below the 120 needed, and
  // the level stays.
  s.SetSoliderExp(1, 100);
  EXPECT_EQ(s.GetSoliderExp(1), 110);
  EXPECT_EQ(s.GetSoliderLv(1), 2);
}

TEST_F(SoldierRecords, EnoughExperienceGainsOneLevelAndDropsTheSurplus) {
  BeanSolider s;
  s.SetSoliderLv(1, 2);
  s.SetShowLvUp(1);
  // Far more than the 120 needed at level 2, enough for several levels, but one call raises only
  // one.
  s.SetSoliderExp(1, 100000);
  EXPECT_EQ(s.GetSoliderLv(1), 3);
  EXPECT_EQ(s.GetSoliderExp(1), 0);
  EXPECT_TRUE(s.ShowLvUp(1));
}

TEST_F(SoldierRecords, ASoldierAtItsStagesTopLevelKeepsNoExperience) {
  BeanSolider s;
  s.SetSoliderLv(1, 9);
  s.SetSoliderExp(1, 100000);  // stops at the stage top, 10, not 11
  EXPECT_EQ(s.GetSoliderLv(1), 10);
  s.SetSoliderExp(1, 5);
  EXPECT_EQ(s.GetSoliderExp(1), 0);
  EXPECT_EQ(s.GetSoliderLv(1), 10);
  EXPECT_TRUE(s.ShowLvUpMark());  // a star-up is due
  s.SetSoliderStarLv(1, 1);
  EXPECT_EQ(SoliderStars::Level(1), 1);  // the soldier table reads the saved star
  EXPECT_FALSE(s.ShowLvUpMark());
}

TEST_F(SoldierRecords, SettingTheSameLevelMarksNoLevelUp) {
  BeanSolider s;
  s.SetSoliderLv(2, 1);
  EXPECT_FALSE(s.ShowLvUp(2));
  s.SetSoliderLv(2, 5);
  EXPECT_TRUE(s.ShowLvUp(2));
}

// The maximum needs both the top level and a star count equal to the number of stage rows; level
// 10 alone is not enough.
TEST_F(SoldierRecords, ASoldierWithEveryStarAtTheTopLevelIsAtItsMaximum) {
  BeanSolider s;
  s.SetSoliderLv(2, 10);
  EXPECT_FALSE(s.IsLvMax(2));  // star stage 0 of 1 row: the star-up is still due
  s.SetSoliderStarLv(2, 1);
  EXPECT_TRUE(s.IsLvMax(2));
}

// The text "2" and the number 2.0 reach the same record. For a missing group, GetSoliderAttr
// returns null while GetSoliderLv throws, and text that is no number is refused as an invalid
// argument.
TEST_F(SoldierRecords, GroupsMayBeGivenAsNumbersOrTextAndAMissingOneIsNamed) {
  BeanSolider s;
  s.SetSoliderIsUnlock("2", true);
  EXPECT_TRUE(s.GetSoliderIsUnlock(2.0));
  EXPECT_EQ(s.GetUnlockSoldierCount(), 1);
  EXPECT_EQ(s.GetSoliderAttr(7), nullptr);
  EXPECT_THROW(s.GetSoliderLv(7), NullReferenceException);
  EXPECT_THROW(s.GetSoliderLv("two"), std::invalid_argument);
}

using ShopRecords = SoldierRecords;

TEST_F(ShopRecords, AnItemOfASellableTypeGetsItsRecordOnceOnFirstAsk) {
  BeanShop shop;
  ShopAttr* a = shop.GetShopAttr(2);
  ASSERT_NE(a, nullptr);
  // The same pointer proves that text and number find one record and that asking again adds no
  // second one.
  EXPECT_EQ(shop.GetShopAttr("2"), a);
  EXPECT_EQ(shop.ShopAttrs.size(), 1u);
  EXPECT_EQ(shop.GetShopAttr(5), nullptr);  // type 5 keeps no record
  EXPECT_EQ(Text("BeanShop"), "[]");        // in memory until the next full save
}

TEST_F(ShopRecords, EitherNoAdsPackRemovesAdverts) {
  for (int item : {10, 17}) {
    // A new shop for each pack, checked before the purchase, so that pack 17 cannot pass on the
    // strength of pack 10.
    BeanShop shop;
    EXPECT_FALSE(shop.IsNoAds());
    shop.SetShopPacakgeIsBuy(item, true);
    EXPECT_TRUE(shop.IsNoAds()) << item;
  }
}

// An unknown item throws, unlike an existing item of a type that keeps no record, which gives
// null.
TEST_F(ShopRecords, AskingForAnItemTheShopLacksRaisesTheTablesError) {
  BeanShop shop;
  EXPECT_THROW(shop.GetShopAttr(99), DataError);
}

}  // namespace
