/*
 * Checks the tavern component that gathers drink income during play and pays it out on a tap. The
 * fixture builds one tavern with its bubble; the tests move time with Step, then compare the
 * earning, the bubble and the player's gold with what the recorders for sounds, windows, payments
 * and host events saw. The restart tests write the full save by hand, call Restart and build a new
 * tavern, which has to pick up the stored amount.
 */
#include "academy/facilities/DrinkMgr.h"

#include "bridge/OrvMgr.h"
#include "data/records/FullSave.h"
#include "tests/academy/FacilityFixture.h"

namespace drink_mgr_test {

class DrinkMgrTest : public facility_fixture::FacilityFixture {
 protected:
  DrinkMgrTest() {
    // Building 13 has to be built, with its first facility group at level 1, before the income is
    // read below; the expected amounts in the tests are multiples of that income.
    Chapter().SetBuilderHasBuilded(13, true);
    if (auto facilities = Chapter().GetFacilityAttrsByBuild(13); facilities && !facilities->empty())
      Chapter().SetFacilityLevel(facilities->front()->FacilityGroup, 1);
    engine::BuildScope scope;
    bubble = View("bubble", true);
    auto* obj = engine::GameObject::create("Tavern");
    obj->transform().setPosition({3, 4, 0});
    tavern = obj->addComponent<DrinkMgr>();
    tavern->iGetGold = bubble;
    income = Chapter().GetFacilityIncome(13);
    // The counts in the tests start from here, so whatever the setup played or reported is
    // dropped.
    sounds.played.clear();
    host.clear();
  }
  // Builds a replacement tavern after a restart or a destroy and points both fields at the new
  // objects, because the old pointers are stale by then. The bubble is made with false here, so a
  // bubble seen active later was shown by the tavern itself.
  DrinkMgr* MakeTavern() {
    engine::BuildScope scope;
    bubble = View("bubble", false);
    auto* obj = engine::GameObject::create("Tavern");
    tavern = obj->addComponent<DrinkMgr>();
    tavern->iGetGold = bubble;
    return tavern;
  }
  engine::GameObject* bubble = nullptr;
  DrinkMgr* tavern = nullptr;
  double income = 0;
};

TEST_F(DrinkMgrTest, GathersOneStepOfIncomeEverySixtySecondsOfPlay) {
  ASSERT_GT(income, 0);
  EXPECT_FALSE(bubble->activeSelf());  // hidden when created
  Step(59);
  EXPECT_EQ(tavern->Earning(), 0);
  // 59 s and 1.1 s make 60.1 s, just past the first step; the further 60 s reach 120.1 s and bring
  // the second.
  Step(1.1);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_DOUBLE_EQ(tavern->Earning(), income);
  Step(60);
  EXPECT_DOUBLE_EQ(tavern->Earning(), 2 * income);
}

TEST_F(DrinkMgrTest, ClockStandsStillWhileATutorialStepRuns) {
  Step(30);
  guide.running = true;
  const float held = tavern->Timer();
  Step(120);
  EXPECT_FLOAT_EQ(tavern->Timer(), held);
  EXPECT_EQ(tavern->Earning(), 0);
  guide.running = false;
  // 30 s before the tutorial step and 31 s after it make 61 s of counted play; the 120 s in
  // between add nothing.
  Step(31);
  EXPECT_DOUBLE_EQ(tavern->Earning(), income);
}

TEST_F(DrinkMgrTest, TapWithTheBubbleCollectsAndNeverOpensTheWindow) {
  Step(61);
  const double gold = DatasManager::PlayerGold();
  tavern->onTap();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + income);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_EQ(tavern->Earning(), 0);
  EXPECT_TRUE(windows.opened.empty());
  EXPECT_EQ(sounds.count("getcoins"), 1);
  EXPECT_EQ(Tail(host.calls("Event_coin_get"), 3), "\"tavern\"," + engine::json::formatDouble(income) + ",\"\"");
  ASSERT_EQ(payments.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(payments.shown[0].amount, income);
  EXPECT_TRUE(payments.shown[0].isShowGold);
  EXPECT_EQ(payments.shown[0].position, (engine::Vec3{3, 4, 0}));

  // Without the bubble the same tap opens the tavern window.
  tavern->onTap();
  EXPECT_EQ(windows.opened, (std::vector<OpenedWindow>{{"TavernWindow", {13}}}));
  EXPECT_EQ(sounds.count("clickbtn"), 1);
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + income);
  // Both taps report the same guide event, the one that collects and the one that opens the
  // window.
  EXPECT_EQ(guide.events, (std::vector<std::string>{"ClickBar", "ClickBar"}));
}

TEST_F(DrinkMgrTest, TapIsIgnoredWhileTapsAreBlocked) {
  Step(61);
  BuildMgr::IsFighting = true;
  const double gold = DatasManager::PlayerGold();
  tavern->onTap();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_TRUE(guide.events.empty());
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(DrinkMgrTest, TutorialIncomeStepShowsTheBubbleAtOnce) {
  tavern->AddEarning();
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_DOUBLE_EQ(tavern->Earning(), income);
}

// The drink money goes into every full save: a new process finds it waiting in the bubble, collects it once, and a
// save after the collection keeps the tavern empty.
TEST_F(DrinkMgrTest, TheGatheredMoneyOutlastsARestartThroughTheFullSave) {
  Step(60.5);
  Step(60);
  ASSERT_DOUBLE_EQ(tavern->Earning(), 2 * income);
  FullSave::WriteAll();  // what a full save does before it commits
  manager->SaveBeanEntity();
  engine::Prefs::current().save();
  Restart();
  MakeTavern();
  // One frame lets the new tavern start and read the stored amount.
  runtime->step(1.0 / 60);
  EXPECT_DOUBLE_EQ(tavern->Earning(), 2 * income);
  EXPECT_TRUE(bubble->activeSelf());
  const double gold = DatasManager::PlayerGold();
  tavern->onTap();
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * income);
  FullSave::WriteAll();  // what a full save does before it commits
  manager->SaveBeanEntity();
  engine::Prefs::current().save();
  Restart();
  MakeTavern();
  runtime->step(1.0 / 60);
  EXPECT_EQ(tavern->Earning(), 0);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + 2 * income);
}

TEST_F(DrinkMgrTest, ADamagedStoredAmountStartsTheTavernEmptyWithAnError) {
  // The fixture's own tavern goes first, with a frame to finish its destruction, so that the bad
  // text is stored after it has ended and is read by the new tavern.
  engine::destroy(tavern->gameObject());
  runtime->step(1.0 / 60);
  engine::Prefs::current().setString(DrinkMgr::EarningKey, "lots");
  engine::Log::Capture log;
  MakeTavern();
  runtime->step(1.0 / 60);
  EXPECT_EQ(tavern->Earning(), 0);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"lots\" is no number"));
  // The unreadable text is kept under a second key, not lost.
  EXPECT_EQ(engine::Prefs::current().getString("DrinkEarning.corrupt"), "lots");
}

}  // namespace drink_mgr_test
