/*
 * Checks the carriage that offers a draw, goes away for an hour once a reward is taken, and then
 * returns. A tap on a ready carriage opens the draw window and hands it an action; running that
 * action, not opening the window, starts the wait. The time of return is stored when the wait
 * starts, so a new carriage after a restart goes on with it.
 */
#include "academy/facilities/SceneShopMgr.h"

#include "tests/academy/FacilityFixture.h"

namespace scene_shop_mgr_test {

class SceneShopMgrTest : public facility_fixture::FacilityFixture {
 protected:
  SceneShopMgr* MakeShop() {
    engine::BuildScope scope;
    MakeBuildMgr();
    auto* shop = engine::GameObject::create("Carriage")->addComponent<SceneShopMgr>();
    countdown = View("timer", true);
    ready = View("ready", false);
    text = Label("timerText");
    shop->viewTimer = countdown;
    shop->viewRewarde = ready;
    shop->timer = text;
    return shop;
  }
  engine::GameObject *countdown = nullptr, *ready = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(SceneShopMgrTest, ReadyCarriageOpensTheDrawUntilARewardIsTaken) {
  auto* shop = MakeShop();
  runtime->step(1.0 / 60);
  ASSERT_TRUE(shop->CanGetRewarde());
  shop->onTap();
  // Closed without a reward: still ready, the next tap opens it again.
  shop->onTap();
  EXPECT_EQ(actionWindows.opened, (std::vector<std::string>{"MySteryStoreWindow", "MySteryStoreWindow"}));
  EXPECT_EQ(sounds.count("clickbtn"), 2);
  EXPECT_TRUE(shop->CanGetRewarde());
  // Runs what the window was given, as taking a reward does.
  actionWindows.action();
  EXPECT_FALSE(shop->CanGetRewarde());
  EXPECT_EQ(text->text, "01:00:00");  // a wait of an hour shows its hours
  EXPECT_TRUE(countdown->activeSelf());
  EXPECT_FALSE(ready->activeSelf());
  Step(1);
  EXPECT_EQ(text->text, "59:59");
}

TEST_F(SceneShopMgrTest, TapWhileAwayTellsTheTimeLeft) {
  auto* shop = MakeShop();
  runtime->step(1.0 / 60);
  shop->GetRewarde();
  // 15:10 of the hour has passed, which leaves 44:50 for the message.
  engine::Clock::advance(engine::TimeSpan::fromSeconds(15 * 60 + 10));
  engine::Log::Capture log;
  shop->onTap();
  EXPECT_TRUE(log.contains("Back in 44:50"));
  EXPECT_EQ(sounds.count("clickError"), 1);
  EXPECT_EQ(actionWindows.opened.size(), 0u);
}

TEST_F(SceneShopMgrTest, StoredTimeSurvivesARestartAndABackwardClock) {
  auto* shop = MakeShop();
  runtime->step(1.0 / 60);
  shop->GetRewarde();
  const auto nextReady = shop->DtGetRewarde();
  Restart();  // killed: the time was saved at collection
  EXPECT_EQ(engine::Prefs::current().getString("_dtGetSceneShopRewarde"), nextReady.toTickText());
  // Two days back makes the wait longer; the carriage keeps to the stored time and is not ready
  // early.
  engine::Clock::advance(engine::TimeSpan::fromDays(-2));
  shop = MakeShop();
  Step(2);
  EXPECT_FALSE(shop->CanGetRewarde());
  // 5 s before the stored time: after 2 s it is still away, and 4 s more pass the time.
  engine::Clock::set(nextReady.addSeconds(-5));
  Step(2);
  EXPECT_FALSE(shop->CanGetRewarde());
  Step(4);
  EXPECT_TRUE(shop->CanGetRewarde());
  EXPECT_TRUE(ready->activeSelf());
}

TEST_F(SceneShopMgrTest, DrawActionOfAnEndedCarriageDoesNothing) {
  auto* shop = MakeShop();
  runtime->step(1.0 / 60);
  shop->onTap();
  engine::destroy(shop->gameObject());
  runtime->step(1.0 / 60);
  // The window can outlive the carriage, so its action must do nothing then: no wait is started
  // and no time is stored.
  actionWindows.action();
  EXPECT_EQ(engine::Prefs::current().getString("_dtGetSceneShopRewarde", "<none>"), "<none>");
}

}  // namespace scene_shop_mgr_test
