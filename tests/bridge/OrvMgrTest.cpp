/*
 * Checks which host calls come out of the OrvMgr events, comparing the recorded calls as text and
 * in order. Token events pass through the token table and, for the User type, a flag in the store
 * that stops a second send. Property events pick the host method and the number's form by
 * property, and behaviour events put the same six player values in front of their own. The fixture
 * gives each test a new memory store, an empty token table and a fixed player state.
 */
#include "bridge/OrvMgr.h"

#include <gtest/gtest.h>

#include "bridge/AdjustTokens.h"
#include "bridge/PlayerState.h"
#include "bridge/RecordingHost.h"
#include "engine/store/Prefs.h"

namespace {

// The fractions and the negative value make the conversion visible: honor 480.9 is sent as 480,
// gems 7.9 as 7 and -2.9 as -2, while gold keeps its 1500.5.
struct FakeState : IPlayerState {
  int CurrentScene() const override { return 2; }
  double PlayerHonor() const override { return 480.9; }
  double PlayerGold() const override { return 1500.5; }
  double PlayerGems() const override { return 7.9; }
  double PlayerSoliderSoul() const override { return -2.9; }
  double PlayerRunes() const override { return 3; }
};

class OrvMgrTest : public ::testing::Test {
 protected:
  OrvMgrTest() : prefs(engine::Prefs::useMemory()) {
    // The token table is static and would otherwise carry tokens over from an earlier test.
    AdjustTokens::Clear();
    PlayerState::Install(&state);
  }
  // Runs before the members are destroyed, so the installed pointer never outlives the state.
  ~OrvMgrTest() override { PlayerState::Install(nullptr); }
  engine::MemoryPrefs& prefs;
  RecordingHost host;
  FakeState state;
};

TEST_F(OrvMgrTest, AnEmptyTokenSendsNothingAndSetsNoFlag) {
  OrvMgr::OnEvent("", "", "", AdjustType::User);
  OrvMgr::OnEvent("", "", "", AdjustType::Count);
  EXPECT_TRUE(host.calls().empty());
  EXPECT_TRUE(prefs.entries().empty());
}

TEST_F(OrvMgrTest, AUserTokenIsSentOncePerDeviceWithItsFlagSavedFirst) {
  OrvMgr::OnEvent("", "", "ab12cd", AdjustType::User);
  OrvMgr::OnEvent("", "", "ab12cd", AdjustType::User);
  EXPECT_EQ(host.lines(), std::vector<std::string>{R"(OnEvent("","","ab12cd"))"});
  // The flag's key is the token itself, so two events sharing a token would also share the flag.
  EXPECT_EQ(prefs.saved().at("ab12cd"), engine::Prefs::Value(1));
}

TEST_F(OrvMgrTest, AUserTokenWhoseCallFailsIsNotSentAgain) {
  host.Fail("OnEvent", "host down");
  // The flag is saved before the host is called, so it stays when the call throws. A token is sent
  // at most once, even at the price of losing it.
  EXPECT_THROW(OrvMgr::OnEvent("", "", "ab12cd", AdjustType::User), HostFailure);
  EXPECT_EQ(prefs.saved().at("ab12cd"), engine::Prefs::Value(1));
  OrvMgr::OnEvent("", "", "ab12cd", AdjustType::User);
  // The one recorded call is the failed one; the second attempt stops at the flag.
  EXPECT_EQ(host.count("OnEvent"), 1u);
}

TEST_F(OrvMgrTest, ACountTokenIsSentEveryTimeWithoutAFlag) {
  OrvMgr::OnEvent("", "", "zz99zz", AdjustType::Count);
  OrvMgr::OnEvent("", "", "zz99zz", AdjustType::Count);
  EXPECT_EQ(host.count("OnEvent"), 2u);
  EXPECT_FALSE(prefs.hasKey("zz99zz"));
}

TEST_F(OrvMgrTest, HonorSendsTheHighestMilestoneReachedOnly) {
  // Dropping the seven characters of "Adjust_" gives each event a readable token of its own:
  // "Adjust_glory_480" gets "glory_480".
  for (auto name : AdjustTokens::Names()) AdjustTokens::Set(name, std::string(name.substr(7)));
  struct Case {
    double honor;
    const char* token;
  };
  // An honor of 900 has passed both 480 and 850 but sends only glory_850; 479.99 is not rounded up
  // to the first milestone, and 1e9 stays at the top one.
  for (Case c : {Case{479.99, ""}, Case{480, "glory_480"}, Case{900, "glory_850"}, Case{2199, "glory_2000"},
                 Case{1e9, "glory_2500"}}) {
    // Clears the sent flags between cases, so none can hold back a later one. The tokens are not
    // in the store and stay set.
    prefs.deleteAll();
    host.clear();
    OrvMgr::OnEventHonor(c.honor);
    if (*c.token) {
      EXPECT_EQ(host.lines(), std::vector<std::string>{"OnEvent(\"\",\"\",\"" + std::string(c.token) + "\")"})
          << c.honor;
    } else {
      EXPECT_TRUE(host.calls().empty()) << c.honor;
    }
  }
}

TEST_F(OrvMgrTest, BuildTokensExistForTheListedBuildingsOnly) {
  for (auto name : AdjustTokens::Names()) AdjustTokens::Set(name, std::string(name.substr(7)));
  // Six building ids give three lines; the others are passed over without an error.
  for (int g : {1, 5, 9, 11, 25, 26}) OrvMgr::OnEventBuild(g);
  EXPECT_EQ(host.lines(),
            (std::vector<std::string>{R"(OnEvent("","","build_sword_act"))", R"(OnEvent("","","build_dormitory1_act"))",
                                      R"(OnEvent("","","build_tavern_act"))"}));
  host.clear();
  OrvMgr::OnEventBuildServeTime(8, 23.3f);
  OrvMgr::OnEventBuildServeTime(8, 23.31f);
  OrvMgr::OnEventBuildSeat(8, 6);
  OrvMgr::OnEventBuildUpgrade(7, 30);
  OrvMgr::OnEventUnlockTeacher(9);
  // Five calls give three lines: the two serve times, 0.01 apart, yield a single 23s event, and
  // the teacher call adds nothing.
  EXPECT_EQ(host.lines(), (std::vector<std::string>{R"(OnEvent("","","buildServe_rune_time_23s"))",
                                                    R"(OnEvent("","","buildSeat_rune_seats_6"))",
                                                    R"(OnEvent("","","buildUpgrade_monstercombat_lv30_act"))"}));
}

TEST_F(OrvMgrTest, PropertyValuesAreTruncatedTowardZeroOrSentAsTheKindTheyNeed) {
  OrvMgr::Evnet_UserSet(UserSet::last_gem, 7.5);
  // A negative value tells truncation from rounding down: -2.9 becomes -2, not -3.
  OrvMgr::Evnet_UserSet(UserSet::last_coin, -2.9);
  OrvMgr::Evnet_UserSet(UserSet::last_start_date, 1234567890123LL);
  OrvMgr::Event_UserAdd(UserAdd::total_use_gem, 2.5);
  // This property keeps its fraction by going to a different host method, Event_UserAddD, while
  // total_use_gem above is cut to 2.
  OrvMgr::Event_UserAdd(UserAdd::total_ad_price, 0.05);
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_id, std::optional<std::string>());
  // The value 10 produces no call and no exception, so seven calls make six lines.
  OrvMgr::Evnet_UserSet(static_cast<UserSet>(10), 1);
  EXPECT_EQ(host.lines(),
            (std::vector<std::string>{R"(Event_UserSet("last_gem",7))", R"(Event_UserSet("last_coin",-2))",
                                      R"(Event_UserSet("last_start_date",1234567890123L))",
                                      R"(Event_UserAdd("total_use_gem",2))", R"(Event_UserAddD("total_ad_price",0.05))",
                                      R"(Event_UserSetOnce("first_purchase_id",null))"}));
}

TEST_F(OrvMgrTest, AValueOfTheWrongKindIsAnInvalidCastAndSendsNothing) {
  EXPECT_THROW(OrvMgr::Event_UserSetOnce(UserSetOnce::first_purchase_map, std::optional<std::string>("2")),
               std::bad_cast);
  // Number kinds are not converted for these properties: an int is refused for the revenue and a
  // double for last_complete_ad, unlike last_gem, which accepts 7.5 and truncates it. The throw
  // comes before any host call.
  EXPECT_THROW(OrvMgr::Event_UserAdd(UserAdd::total_iap_revenue, 3), std::bad_cast);
  EXPECT_THROW(OrvMgr::Evnet_UserSet(UserSet::last_complete_ad, 3.0), std::bad_cast);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(OrvMgrTest, FirstMapDateSendsTheHostsTimeStampWhateverTheCallerPassed) {
  host.Answer("GetTimeStamp", 99LL);
  OrvMgr::Event_UserSetOnce(UserSetOnce::first_map1_date, 5);
  // The 5 is dropped. The host is asked for its time first, and that 99 is sent as a long.
  EXPECT_EQ(host.lines(), (std::vector<std::string>{"GetTimeStamp()", R"(Event_UserSetOnce("first_map1_date",99L))"}));
}

TEST_F(OrvMgrTest, BehaviourEventsSendThePlayerStateRowThenTheirOwnValues) {
  OrvMgr::Event_coin_get(ResType::course, 1500, AdsPage::None);
  OrvMgr::Event_coin_get(ResType::ad, 10, AdsPage::subsidy);
  OrvMgr::Event_coin_use(ResType::room_build, 300, 6);
  OrvMgr::Event_Login(LoginType::loading_complete);
  OrvMgr::Event_GuideClick("");
  OrvMgr::Event_GuideClick(std::nullopt);
  OrvMgr::Event_video_ads(AdsPage::study, std::nullopt, AdsStatus::complete_ad, 0.25);
  // The order is scene, honor, gold, gems, soul, runes.
  const std::string row = "2,480,1500.5,7,-2,3,";
  // Seven calls give five lines, as neither guide click sends anything. The int amounts go out as
  // doubles, whereas the 6 and the 0.25 go out as text.
  EXPECT_EQ(host.lines(),
            (std::vector<std::string>{
                "Event_coin_get(" + row + R"("course",1500.0,""))", "Event_coin_get(" + row + R"("ad",10.0,"subsidy"))",
                "Event_coin_use(" + row + R"("room_build",300.0,"6"))", "Event_Login(" + row + R"("loading_complete"))",
                "Event_video_ads(" + row + R"("study",null,"complete_ad","0.25"))"}));
  for (const auto& c : host.calls()) EXPECT_EQ(c.cls, HostClass::Analytics);
}

}  // namespace
