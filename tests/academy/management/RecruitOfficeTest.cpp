/*
 * Checks recruiting campaigns, paid with gold or by watching an advert, and the upgrade of the
 * office that runs them. Starting a campaign stores its type and end time in the chapter record;
 * RecruitCampaign counts down on the one-second heartbeat and clears both at the end. An advert
 * campaign waits for the host's answer before anything is stored. The tests step the runtime and
 * move the clock, so that durations, restarts and late endings can be checked exactly.
 */
#include "academy/management/RecruitOffice.h"

#include "academy/facilities/RewardCountdown.h"
#include "bridge/AdjustTokens.h"
#include "bridge/NativeBridge.h"
#include "data/buildings/DataPublicity.h"
#include "engine/kernel/HostChannel.h"
#include "tests/academy/ManagementFixture.h"

namespace recruit_office_test {

class RecruitOfficeTest : public ManagementFixture {
 protected:
  // The game scene's part of a campaign: the heartbeat and the office's countdown.
  RecruitCampaign* MakeOffice() {
    // The heartbeat's owner is made before the countdown that depends on it. The tests then step
    // one frame before they use the campaign.
    engine::BuildScope scope;
    MakeBuildMgr();
    auto* campaign = engine::GameObject::create("RecruitMgr")->addComponent<RecruitCampaign>();
    return campaign;
  }
  static Publicity& Office() { return Edit<DataPublicity>().Publicitys.front(); }
  static std::string Left(const RecruitCampaign& c) { return RewardCountdown::FormatCountdown(c.Remaining(), false); }
  void SetCampaigns() {
    // Entries go by campaign type. Type 0 has -1 and is paid by advert; for type 1, 50 means 50
    // percent of the income per minute.
    Office().RecruitCost = "-1;50;300";
    // Minutes: type 1 runs 30 * 60 = 1800 seconds.
    Office().RecruitTime = "10;30;90";
    Office().RecruitAddtion = "50;100;200";
  }
};

TEST_F(RecruitOfficeTest, AGoldCampaignWithExactGoldCountsDownOnTheHeartbeatAndEnds) {
  SetCampaigns();
  auto* campaign = MakeOffice();
  runtime->step(1.0 / 60);
  // Half the income per minute.
  const double price = DatasManager::Instance->AllBuildfInCome() / 2;
  ASSERT_GT(price, 0);
  ASSERT_EQ(RecruitOffice::CampaignPrice(1), price);
  DatasManager::SetPlayerGold(price);
  const StartRecruitCampaign start(1);
  EXPECT_FALSE(start.PaidByAdvert());
  ASSERT_EQ(start.Apply(), Refusal::None);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  ASSERT_EQ(host.count("Event_coin_use"), 1u);
  // rfind with start position 0 is a prefix test. The amount that follows is left open because it
  // depends on the income.
  EXPECT_EQ(Tail(host.calls("Event_coin_use"), 3).rfind("\"recruit\",", 0), 0u);
  EXPECT_EQ(Tail(host.calls("Event_coin_use"), 1), "\"4\"");
  EXPECT_EQ(RecruitOffice::RunningType(), 1);
  EXPECT_FLOAT_EQ(prefs->getFloat("_recruitTimeForSecond", 0), 1800);
  EXPECT_EQ(prefs->saved().count("_recruitTimeForSecond"), 1u);  // on disk at once
  EXPECT_EQ(Left(*campaign), "30:00");
  Step(1);
  EXPECT_EQ(Left(*campaign), "29:59");
  EXPECT_NEAR(campaign->Fill(), 1799.0 / 1800, 1e-4);
  // One campaign at a time.
  DatasManager::SetPlayerGold(1e9);
  EXPECT_EQ(StartRecruitCampaign(2).Apply(), Refusal::NotOffered);
  EXPECT_EQ(RecruitOffice::RunningType(), 1);

  // With the second already stepped this makes 1 + 1799 = 1800, the full length. The type must
  // then be back at -1, which stands for no campaign, and the end time at 0.
  Step(1799);
  EXPECT_EQ(RecruitOffice::RunningType(), -1);
  EXPECT_EQ(Chapter().GetPublicityAdmissionsLv(), -1);
  EXPECT_EQ(Chapter().GetPublicityTime().ticks(), 0);
  EXPECT_EQ(campaign->Fill(), 0);
  EXPECT_TRUE(BuildMgr::ActionTimerRefreshForSecond().empty());  // the countdown stopped
}

TEST_F(RecruitOfficeTest, OneUnitLessGoldStartsNothing) {
  SetCampaigns();
  MakeOffice();
  runtime->step(1.0 / 60);
  DatasManager::SetPlayerGold(RecruitOffice::CampaignPrice(2) - 1);
  EXPECT_EQ(StartRecruitCampaign(2).Apply(), Refusal::Gold);
  EXPECT_FALSE(RecruitOffice::IsRunning());
  EXPECT_EQ(Chapter().GetPublicityAdmissionsLv(), -1);
  EXPECT_EQ(DatasManager::PlayerGold(), RecruitOffice::CampaignPrice(2) - 1);
  EXPECT_FALSE(prefs->hasKey("_recruitTimeForSecond"));
  // Types count from 0, so 3 is the first one past the table's end.
  EXPECT_EQ(StartRecruitCampaign(3).Validate(), Refusal::NotOffered);  // the table has three types
}

TEST_F(RecruitOfficeTest, ALongCampaignNeverReadsAsAShortOne) {
  SetCampaigns();
  auto* campaign = MakeOffice();
  runtime->step(1.0 / 60);
  DatasManager::SetPlayerGold(1e9);
  ASSERT_EQ(StartRecruitCampaign(2).Apply(), Refusal::None);
  Step(1);
  // 90 minutes less a second. Without the hour part this would read 29:59, the same as a 30-minute
  // campaign.
  EXPECT_EQ(Left(*campaign), "01:29:59");
}

TEST_F(RecruitOfficeTest, ARunningCampaignSurvivesARestartAndEndsOnTimeAfterIt) {
  SetCampaigns();
  MakeOffice();
  runtime->step(1.0 / 60);
  DatasManager::SetPlayerGold(1e9);
  ASSERT_EQ(StartRecruitCampaign(1).Apply(), Refusal::None);
  const double gold = DatasManager::PlayerGold();
  Step(600);
  const auto now = engine::Clock::now();
  SaveAndRestart();
  engine::Clock::set(now);  // a new runtime starts its own clock
  // The restart loads the tables afresh, so the test's campaign values have to be written again.
  SetCampaigns();
  EXPECT_EQ(RecruitOffice::RunningType(), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
  auto* campaign = MakeOffice();
  runtime->step(1.0 / 60);
  // 1800 - 600 seconds are left; the tolerance of 2 allows for the extra frames and the rounding
  // of beats.
  EXPECT_NEAR(campaign->Remaining().totalSeconds(), 1200, 2);
  Step(1200);
  EXPECT_EQ(RecruitOffice::RunningType(), -1);

  // A campaign whose end passed while the game was closed ends at the first beat.
  ASSERT_EQ(StartRecruitCampaign(0).Validate(), Refusal::None);
  // Written straight into the record: the end lies 5 minutes ahead, and after the restart the
  // clock is set 6 minutes ahead, one minute past it.
  Chapter().SetPublicityAdmissionsLv(2);
  Chapter().SetPublicityTime(engine::Clock::now() + engine::TimeSpan::fromMinutes(5));
  const auto then = engine::Clock::now();
  SaveAndRestart();
  engine::Clock::set(then + engine::TimeSpan::fromMinutes(6));
  MakeOffice();
  runtime->step(1.0 / 60);
  EXPECT_EQ(RecruitOffice::RunningType(), -1);
  EXPECT_EQ(Chapter().GetPublicityAdmissionsLv(), -1);
}

TEST_F(RecruitOfficeTest, AnAdvertCampaignStartsOnlyOnTheHostsSuccessAndTakesNoGold) {
  SetCampaigns();
  MakeOffice();
  auto* bridge = engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
  host.Answer("IsRewardAdLoaded", true);
  runtime->step(1.0 / 60);
  DatasManager::SetPlayerGold(0);
  const StartRecruitCampaign advert(0);
  EXPECT_TRUE(advert.PaidByAdvert());
  // The failure comes first, so the check for a running campaign in the second round also proves
  // that the failed advert started nothing.
  for (const char* result : {"fail", "success"}) {
    SCOPED_TRACE(result);
    ASSERT_EQ(advert.Apply(), Refusal::None);
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(RecruitOffice::IsRunning());  // nothing before the host answers
    // A posted answer is handled in the next step. A step of 0 delivers it without moving the
    // countdown.
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    runtime->step(0);
  }
  EXPECT_EQ(RecruitOffice::RunningType(), 0);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(host.count("Event_coin_use"), 0u);
}

TEST_F(RecruitOfficeTest, EachCampaignStartedByAWatchedAdvertIsCountedForAttribution) {
  SetCampaigns();
  MakeOffice();
  engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
  // After the bridge, which loads the shipped (empty) tokens.
  AdjustTokens::Set(StartRecruitCampaign::AdvertCampaignToken, "nrc001");
  host.Answer("IsRewardAdLoaded", true);
  runtime->step(1.0 / 60);
  auto counted = [this] {
    int n = 0;
    for (const auto& c : host.calls("OnEvent")) n += RecordingHost::line(c).find("nrc001") != std::string::npos;
    return n;
  };
  // A failed advert and a gold campaign are not counted.
  ASSERT_EQ(StartRecruitCampaign(0).Apply(), Refusal::None);
  engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", "fail");
  runtime->step(0);
  DatasManager::SetPlayerGold(1e9);
  // This campaign is left running on purpose: the first round below has to end it before an advert
  // campaign can start.
  ASSERT_EQ(StartRecruitCampaign(1).Apply(), Refusal::None);
  EXPECT_EQ(counted(), 0);
  // Two advert campaigns, one after the other: two counts.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Puts the end one second into the past, so the next beat closes whatever is running: the gold
    // campaign in round 1, the first advert campaign in round 2.
    Chapter().SetPublicityTime(engine::Clock::now() - engine::TimeSpan::fromSeconds(1));
    Step(1);
    ASSERT_FALSE(RecruitOffice::IsRunning());
    ASSERT_EQ(StartRecruitCampaign(0).Apply(), Refusal::None);
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", "success");
    runtime->step(0);
    EXPECT_EQ(RecruitOffice::RunningType(), 0);
    EXPECT_EQ(counted(), round);
  }
  // The tokens are static and would otherwise stay set for later tests.
  AdjustTokens::Clear();
}

TEST_F(RecruitOfficeTest, TheOfficeLevelPaysItsPriceStopsAtTheTopAndIsFreeInAGuideStep) {
  const double price = Edit<DataPublicity>().LvUpCost(4, 1);
  DatasManager::SetPlayerGold(price - 1);
  ChangedGroups changes;
  EXPECT_EQ(RecruitOfficeUpgrade().Apply(&changes), Refusal::Gold);
  EXPECT_EQ(RecruitOffice::Level(), 1);
  // A refused upgrade must not move the guide on, so no click event is sent before the paid one.
  EXPECT_TRUE(guide.events.empty());
  DatasManager::SetPlayerGold(price);
  EXPECT_EQ(RecruitOfficeUpgrade().Apply(&changes), Refusal::None);
  EXPECT_EQ(RecruitOffice::Level(), 2);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(changes.groups, std::vector<int>{4});
  EXPECT_EQ(guide.events, std::vector<std::string>{"ClickRecruitUpgrade"});

  guide.running = true;
  // Gold is 0 here, so success shows that the price is waived; the spending report stays at the
  // single one from the paid upgrade.
  EXPECT_EQ(RecruitOfficeUpgrade().Apply(&changes), Refusal::None);
  EXPECT_EQ(RecruitOffice::Level(), 3);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(host.count("Event_coin_use"), 1u);
  // Two successful upgrades with the same collector still leave one entry for the office.
  EXPECT_EQ(changes.groups, std::vector<int>{4});

  // The guide is still running, so the top level refuses even an upgrade that would be free.
  Chapter().SetPublicityLv(RecruitOffice::TopLevel());
  EXPECT_EQ(RecruitOfficeUpgrade().Apply(), Refusal::NotOffered);
  EXPECT_EQ(RecruitOffice::Level(), RecruitOffice::TopLevel());
}

}  // namespace recruit_office_test
