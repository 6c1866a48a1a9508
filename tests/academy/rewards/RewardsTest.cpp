// Offline income, the daily sign-in and the main quest below their windows, on the shipped chapter-1 tables: what
// each pays, that it pays once, and what a restart keeps.
#include <gtest/gtest.h>

#include "academy/rewards/DailySignIn.h"
#include "academy/rewards/MainQuest.h"
#include "academy/rewards/OfflineIncome.h"
#include "bridge/NativeBridge.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/tables/DataScenes.h"
#include "data/tables/DataSignIn.h"
#include "engine/kernel/HostChannel.h"
#include "engine/values/Format.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// The tests call the reward code directly and check balances, flags and progress, often once more
// after a restart. Where an advert is involved, Reward plays the host's result through the bridge
// that the constructor sets up, and the payment follows from that result. Some tests rewrite rows
// of the loaded tables in place to fix their numbers, which has to happen before the code that
// reads them is called.
class RewardsTest : public AcademyFixture {
 protected:
  RewardsTest() {
    host.Answer("IsRewardAdLoaded", true);
    NativeBridge::rewardAdHandler = nullptr;
    // The bridge is made after the static handler is cleared and is given a short step to run, so
    // it can receive the results that Reward posts.
    engine::GameObject::create("GameManager")->addComponent<NativeBridge>(false);
    Step(0.05);
  }
  void Reward(const std::string& result) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    runtime->step(0);
  }
  // The chapter's own offline time, in minutes (the table's, before any rune).
  static void ChapterOfflineMinutes(int minutes) {
    // Changes every row of the loaded table, so the result does not depend on which chapter is the
    // current one.
    for (auto& row : const_cast<DataScenes*>(DatasManager::GetUserData<DataScenes>())->ScenesList)
      row.OffLineTime = minutes;
  }
  static BeanPlayerInfo& Profile() { return *DatasManager::GetUserData<BeanPlayerInfo>(); }
  static BeanShop& Shop() { return *DatasManager::GetUserData<BeanShop>(); }
  // Writes the moment of leaving as tick text, counted back from the present clock. It stands for
  // one absence, so a call with another time begins a new one.
  void LeftAgo(double minutes) {
    prefs->setString("offlinetime", (engine::Clock::now() - engine::TimeSpan::fromMinutes(minutes)).toTickText());
  }
};

// ---- offline income ----

TEST_F(RewardsTest, TheCountedAbsenceIsCappedAndPaysItsWholeMinutes) {
  ChapterOfflineMinutes(480);
  struct Case {
    double away, counted, fill, paidMinutes;
  };
  // With a cap of 480 minutes, 90 fill 90/480 = 0.1875 of the bar. 61.9 minutes fill it in full
  // but pay 61, as only whole minutes are paid. 600 is cut to 480, and a negative absence, as
  // after a clock moved back, counts as 0.
  for (const Case& c : {Case{90, 90, 0.1875, 90}, Case{61.9, 61.9, 61.9 / 480, 61}, Case{600, 480, 1, 480},
                        Case{480, 480, 1, 480}, Case{-30, 0, 0, 0}}) {
    SCOPED_TRACE(c.away);
    const auto o = OfflineIncome::Compute(engine::TimeSpan::fromMinutes(c.away));
    EXPECT_DOUBLE_EQ(o.capMinutes, 480);
    EXPECT_NEAR(o.countedMinutes, c.counted, 1e-9);
    EXPECT_FLOAT_EQ(o.fill, float(c.fill));
    EXPECT_DOUBLE_EQ(o.income, DatasManager::OffLineInCome(c.paidMinutes));
  }
  EXPECT_GT(DatasManager::OffLineInCome(90), 0) << "the income is not trivially zero";
}

TEST_F(RewardsTest, BoughtManagersRaiseTheCapAndTheSliderStaysInItsBand) {
  // Chapter 1 offers 120 minutes; the managers 7, 8 and 9 give 1, 4 and 10 hours.
  auto o = OfflineIncome::Compute(engine::TimeSpan::fromMinutes(600));
  EXPECT_DOUBLE_EQ(o.capMinutes, 120);
  EXPECT_FLOAT_EQ(o.currentHours, 2);
  // The chapter's 2 hours and the managers' 1, 4 and 10 make 17, the most that can be reached.
  // 2/17 is about 0.12, below the slider's lower bound of 0.35.
  EXPECT_FLOAT_EQ(o.maximumHours, 17);
  EXPECT_FLOAT_EQ(o.slider, 0.35f) << "2/17 clamped up";
  EXPECT_TRUE(o.residueShown);
  Shop().SetShopPacakgeIsBuy(9, true);
  o = OfflineIncome::Compute(engine::TimeSpan::fromMinutes(600));
  // Manager 9 adds 600 minutes to the 120. That is 12 of 17 hours, inside the band, so the slider
  // shows the true share.
  EXPECT_DOUBLE_EQ(o.capMinutes, 720);
  EXPECT_FLOAT_EQ(o.slider, 12.0f / 17);
  Shop().SetShopPacakgeIsBuy(7, true);
  Shop().SetShopPacakgeIsBuy(8, true);
  o = OfflineIncome::Compute(engine::TimeSpan::fromMinutes(600));
  EXPECT_FLOAT_EQ(o.slider, 1);
  // With all three managers bought there are no hours left to gain, so the residue is hidden. The
  // cap is then 1020 minutes and the 600 away count in full.
  EXPECT_FALSE(o.residueShown);
  EXPECT_DOUBLE_EQ(o.countedMinutes, 600);
}

TEST_F(RewardsTest, EachCollectionPaysItsRateOnceAndMarksTheAbsence) {
  for (int rate : {1, 2, 3}) {
    SCOPED_TRACE(rate);
    // Each round needs its own moment of leaving: 91, 92 and 93 minutes ago. With the same moment,
    // the mark from the round before would still count as collected.
    LeftAgo(90 + rate);
    EXPECT_FALSE(OfflineIncome::IsCollected());
    const double gold = DatasManager::PlayerGold();
    // The rate multiplies the income, and the returned figure is the gold actually added: 1000,
    // 2000 and 3000.
    EXPECT_DOUBLE_EQ(OfflineIncome::Collect(1000, rate), 1000.0 * rate);
    EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 1000.0 * rate);
    EXPECT_TRUE(OfflineIncome::IsCollected());
  }
  // The gold and the mark were saved together: the next process sees both.
  const double gold = DatasManager::PlayerGold();
  Restart();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(OfflineIncome::IsCollected());
  LeftAgo(30);  // a later absence is a new one
  EXPECT_FALSE(OfflineIncome::IsCollected());
}

TEST_F(RewardsTest, TheAdvertDoublesOnlyWhenEarned) {
  LeftAgo(90);
  const double gold = DatasManager::PlayerGold();
  int done = 0;
  OfflineIncome::CollectByAdvert(500, [&] { ++done; });
  Reward("failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  // A failed advert leaves the absence open, so the player can still collect it or try again.
  EXPECT_FALSE(OfflineIncome::IsCollected());
  OfflineIncome::CollectByAdvert(500, [&] { ++done; });
  Reward("success");
  // The advert pays twice the 500 passed in. The shared counter stays at 1, so the failed attempt
  // did not run its callback.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 1000);
  EXPECT_EQ(done, 1);
}

TEST_F(RewardsTest, TheTripleCostsExactlyTheGemPrice) {
  const int price = DatasManager::GetUserData<DataScenes>()->SceneOfflineGemCost();
  ASSERT_GT(price, 0);
  const double gold = DatasManager::PlayerGold();
  // One gem short must change neither balance; the exact price, tried next, is enough and pays
  // three times the 100.
  DatasManager::SetPlayerGems(price - 1);
  EXPECT_EQ(OfflineIncome::TripleAction(100).Apply(), UpgradeRefusal::Gems);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), price - 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  DatasManager::SetPlayerGems(price);
  EXPECT_EQ(OfflineIncome::TripleAction(100).Apply(), UpgradeRefusal::None);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 300);
}

// ---- daily sign-in ----

TEST_F(RewardsTest, ADayIsClaimedOnceAndTheNextIsDueADayLater) {
  EXPECT_EQ(DailySignIn::NextDay(), 1);
  EXPECT_TRUE(DailySignIn::Due());
  const auto* day1 = DatasManager::GetUserData<DataSignIn>()->GetSignIn(1);
  // Type 0 is gold. The checks below read the gold balance, so they mean nothing for another type.
  ASSERT_EQ(day1->RewardType, 0);
  const double gold = DatasManager::PlayerGold();
  EXPECT_TRUE(DailySignIn::Claim(false));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + day1->RewardValue);
  // The first claim marks the day as signed, and the second is refused without paying.
  EXPECT_FALSE(DailySignIn::Claim(false)) << "once a day";
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + day1->RewardValue);

  RestartAt(engine::DateTime::fromParts(2024, 3, 7, 21, 0, 0));  // the same day
  // The count of signed days is kept over the restart, and it alone does not make the next day due
  // before the date changes.
  EXPECT_EQ(Profile().SignDays(), 1);
  EXPECT_FALSE(DailySignIn::Due());
  // A day and some minutes after the first start (the fixture starts at 18:05:09 on March 7).
  RestartAt(engine::DateTime::fromParts(2024, 3, 8, 18, 10, 0));
  EXPECT_TRUE(DailySignIn::Due());
  EXPECT_EQ(DailySignIn::NextDay(), 2);
}

TEST_F(RewardsTest, EveryRewardKindPaysItsCurrencyAndTheAdvertDoubles) {
  struct Case {
    int type, value;
    bool doubled;
    int currency;
    double amount;
  };
  const double perMinute = DatasManager::OnLineInComeByMinute(1);
  // Types 0 to 3 pay the value itself in currency 0 to 3, doubled for an advert. For type 6 the
  // value is minutes of income paid as gold: 30 doubled is 60 minutes, cut to a whole number after
  // the multiplication. Type 4 gives no currency, marked by -1, and an amount of 0.
  for (const Case& c :
       {Case{0, 500, false, 0, 500}, Case{1, 20, true, 1, 40}, Case{2, 50, false, 2, 50}, Case{3, 20, true, 3, 40},
        Case{6, 30, true, 0, double(engine::truncateToInt64(perMinute * 60))}, Case{4, 10, false, -1, 0}}) {
    SCOPED_TRACE(c.type);
    // The loaded table is edited in place; the first row is the one read for day 1.
    auto& rows = const_cast<DataSignIn*>(DatasManager::GetUserData<DataSignIn>())->_signIns;
    rows[0].RewardType = c.type;
    rows[0].RewardValue = c.value;
    const auto r = DailySignIn::RewardOf(1, c.doubled);
    EXPECT_EQ(r.currency, c.currency);
    EXPECT_DOUBLE_EQ(r.amount, c.amount);
  }
}

TEST_F(RewardsTest, TheAdvertClaimDoublesOnlyOnSuccessAndReportsItsPlacement) {
  // One signed day makes day 2 the next to claim.
  Profile().SetSignDays(1);  // day 2: 20 gems
  const double gems = DatasManager::PlayerGems();
  DailySignIn::ClaimByAdvert();
  Reward("failed");
  // The failed advert does not use up the day, so the same claim can be made again below.
  EXPECT_EQ(Profile().SignDays(), 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  // Forgets the calls so far, so the single gem event counted at the end belongs to the successful
  // claim.
  host.clear();
  DailySignIn::ClaimByAdvert();
  Reward("success");
  EXPECT_EQ(Profile().SignDays(), 2);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 40);
  const auto events = host.calls("Event_gem_get");
  ASSERT_EQ(events.size(), 1u);
}

TEST_F(RewardsTest, TheWindowOpensByItselfOnlyWithItsIconUnlockedAndNoGuideStepRunning) {
  ASSERT_TRUE(DailySignIn::Due());
  EXPECT_FALSE(DailySignIn::AutoOpenAllowed()) << "the HUD's sign-in icon is not unlocked yet";
  prefs->setInt("ShowSignIn", 1);
  EXPECT_TRUE(DailySignIn::AutoOpenAllowed());
  guide.running = true;
  EXPECT_FALSE(DailySignIn::AutoOpenAllowed());
  // Set back so that the last refusal can come only from today's sign-in.
  guide.running = false;
  Profile().SetIsTodaySign(true);
  EXPECT_FALSE(DailySignIn::AutoOpenAllowed());
}

TEST_F(RewardsTest, NoDayIsDueAfterTheSeventh) {
  // All seven days are signed. The claim must then be refused with the count left at seven, as
  // there is no eighth row to pay from.
  Profile().SetSignDays(DailySignIn::Days);
  EXPECT_FALSE(DailySignIn::Due());
  const double gold = DatasManager::PlayerGold(), gems = DatasManager::PlayerGems();
  EXPECT_FALSE(DailySignIn::Claim(false));
  EXPECT_EQ(Profile().SignDays(), DailySignIn::Days);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
}

// ---- main quest ----

class MainQuestTest : public RewardsTest {
 protected:
  // Gives write access to the loaded task list, so a test can hide rows. An index here is a
  // position in the chain, not a task's Group.
  static std::vector<MainTask>& Rows() {
    return const_cast<DataTasks*>(DatasManager::GetUserData<DataTasks>())->AllMainTasks;
  }
};

TEST_F(MainQuestTest, TheChainIsReadByPositionWhateverItsGroupsCountFrom) {
  ASSERT_EQ(Rows().front().Group, 1) << "the shipped table counts from 1";
  // Positions count from 0 and groups from 1, so position 0 holds group 1. Progress is kept by
  // position, but the finished and rewarded flags go by group; mixing the two would mark the
  // neighbouring task.
  EXPECT_EQ(MainQuest::Position(), 0);
  const MainTask* first = MainQuest::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Group, Rows()[0].Group);
  EXPECT_FALSE(MainQuest::TakeReward(false)) << "not finished yet";
  EXPECT_EQ(MainQuest::Position(), 0);

  Chapter().SetMainTaskFinish(first->Group, true);
  const double gold = DatasManager::PlayerGold();
  EXPECT_TRUE(MainQuest::TakeReward(false));
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + first->RewardNumber);
  EXPECT_TRUE(Chapter().GetMainTaskGetReward(Rows()[0].Group));
  EXPECT_EQ(MainQuest::Current()->Group, Rows()[1].Group);
  // Taking the reward has already moved the chain on, so a repeated call meets the second task and
  // is refused there.
  EXPECT_FALSE(MainQuest::TakeReward(false)) << "the next task is not finished: nothing is paid twice";
  Restart();
  EXPECT_EQ(MainQuest::Position(), 1);
  // The row is looked up afresh, since first was taken before the restart and may not point into
  // the table now loaded.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + Rows()[0].RewardNumber);
}

TEST_F(MainQuestTest, HiddenTasksAreSkippedInOneGoAndTheEndShowsNone) {
  for (int i : {0, 1, 2}) Rows()[std::size_t(i)].CanShow = 0;
  // Current() also moves the stored position past hidden rows, from 0 to 3 in a single call. It
  // therefore comes before the check of Position().
  EXPECT_EQ(MainQuest::Current()->Group, Rows()[3].Group);
  EXPECT_EQ(MainQuest::Position(), 3);
  // A position equal to the count is one past the last task, the state of a finished chain.
  Chapter().SetChapterCurrentMainTask(MainQuest::Count());
  EXPECT_EQ(MainQuest::Current(), nullptr);
  EXPECT_FALSE(MainQuest::TakeReward(false));
}

TEST_F(MainQuestTest, TheDoubleByAdvertPaysTwiceWithoutAGainEvent) {
  const MainTask& gemTask = Rows()[2];
  ASSERT_EQ(gemTask.RewardType, 1);
  // The position is set to the row used as gemTask, and its finished flag by its group; both must
  // point to the same task for the reward to be taken.
  Chapter().SetChapterCurrentMainTask(2);
  Chapter().SetMainTaskFinish(gemTask.Group, true);
  const double gems = DatasManager::PlayerGems();
  int started = 0, done = 0;
  MainQuest::TakeRewardByAdvert([&] { ++started; }, [&] { ++done; });
  Reward("failed");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems);
  // The failed advert moves nothing on, so the same task can be doubled by the second attempt.
  EXPECT_EQ(MainQuest::Position(), 2);
  host.clear();
  MainQuest::TakeRewardByAdvert([&] { ++started; }, [&] { ++done; });
  Reward("success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGems(), gems + 2 * gemTask.RewardNumber);
  EXPECT_EQ(MainQuest::Position(), 3);
  // The first callback runs for each attempt, the second only for the one that paid.
  EXPECT_EQ(started, 2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(host.count("Event_gem_get"), 0u);
}

TEST_F(MainQuestTest, ProgressIsWrittenToOneDecimalTiesToEven) {
  // 2.25 and 2.75 are exact in binary and so true ties: both go to the even digit, 2.2 and 2.8. A
  // zero decimal is dropped, so 2.0 is written as 2 and 0.04 as 0.
  for (auto [value, text] : std::vector<std::pair<double, std::string>>{
           {2.25, "2.2"}, {2.75, "2.8"}, {2.0, "2"}, {3, "3"}, {1500, "1500"}, {0.04, "0"}}) {
    EXPECT_EQ(MainQuest::NumberText(value), text) << value;
  }
}

TEST_F(MainQuestTest, AServiceTimeFillsAsTheTimeFallsToItsTarget) {
  MainTask t;
  t.TaskTarget0 = 20;
  t.FinishedType = int(MainTaskType::BuilderServerTime);
  // Service time gets better as it falls, so the fill is target over value: 20/25 is 0.8, and
  // reaching 20 gives 1. A time of 0 gives an empty bar, where a plain division would have a zero
  // divisor.
  EXPECT_FLOAT_EQ(MainQuest::Fill(t, 25), 0.8f);
  EXPECT_GE(MainQuest::Fill(t, 20), 1.0f);
  EXPECT_FLOAT_EQ(MainQuest::Fill(t, 0), 0.0f);
  t.FinishedType = int(MainTaskType::BuilderLevel);
  // Other progress grows towards its target, so the fraction is the other way up: 5 of 20 is 0.25.
  EXPECT_FLOAT_EQ(MainQuest::Fill(t, 5), 0.25f);
}

TEST_F(MainQuestTest, TheGoButtonLeadsToTheFirstListedBuildingNotBuilt) {
  MainTask t;
  t.BuildGroup = "6;7";
  Chapter().SetBuilderHasBuilded(6, true);
  EXPECT_EQ(MainQuest::GoToBuild(t), 7);
  Chapter().SetBuilderHasBuilded(7, true);
  EXPECT_EQ(MainQuest::GoToBuild(t), 7) << "all built: the last one";
  Chapter().SetBuilderHasBuilded(6, false);
  // Building 7 still stands here, so the answer comes from the first gap in the list's order and
  // not from the last one built.
  EXPECT_EQ(MainQuest::GoToBuild(t), 6);
  t.BuildGroup = "";
  EXPECT_EQ(MainQuest::GoToBuild(t), -1);
}

}  // namespace
