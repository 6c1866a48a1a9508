// The HUD's advert icons and speed-up bar in the running game scene, on the shipped advert table and a driven
// clock.
#include "hud/AdvertMenuItem.h"

#include <gtest/gtest.h>

#include "academy/offers/OfferPurchases.h"
#include "academy/offers/TrainingSpeedUp.h"
#include "bridge/NativeBridge.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/HostChannel.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Input.h"
#include "hud/AdSpeedBar.h"
#include "tests/hud/HudFixture.h"

namespace {

class AdvertMenuItemTest : public HudFixture {
 protected:
  // Set before StartGame, so that the game already starts with it.
  AdvertMenuItemTest() { prefs->setInt("Guide1", 1); }
  static float IconX(AdvertMenuItem* item) { return item->transSkeletonIcon->anchoredPosition.x; }
};

TEST_F(AdvertMenuItemTest, TheGoldIconComesAtItsEntryTimeStaysItsShownTimeAndReturnsAfterItsInterval) {
  ASSERT_TRUE(StartGame());
  const auto* table = DatasManager::GetUserData<DataAdvert>();
  // Row 2 belongs to RewardCoin: a row number is the advert type's value plus one, as the tap test
  // below checks.
  const double enter = table->GetAdvertEnterTime(2), shown = table->GetAdvertLeftTime(2),
               away = table->GetAdvertTimeInterval(2);
  auto* coin = AdvertMenuItem::Find(AdvertType::RewardCoin);
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(AdvertMenuItem::IsActive(AdvertType::RewardCoin));
  EXPECT_FLOAT_EQ(IconX(coin), AdvertMenuItem::HiddenX);
  const double start = engine::Time::time();
  // Runs up to a moment counted from start, so small overshoots do not add up; the moments must be
  // given in rising order.
  auto at = [&](double t) { Run(start + t - engine::Time::time()); };

  // With an entry at 10 s, 20 s on screen and 30 s away, for example, the icon would show from 10
  // to 30 s and again from 60 to 80 s. Each change is checked half a second before, after, or
  // both.
  at(enter - 0.5);
  EXPECT_FALSE(coin->IsShown());
  at(enter + 0.5);
  EXPECT_TRUE(AdvertMenuItem::IsActive(AdvertType::RewardCoin));
  EXPECT_FLOAT_EQ(IconX(coin), AdvertMenuItem::ShownX);
  // Asked again while on screen: nothing changes, no second hide is armed.
  AdvertMenuItem::ShowADIcon(AdvertType::RewardCoin);
  at(enter + shown - 0.5);
  EXPECT_TRUE(coin->IsShown());
  at(enter + shown + 0.5);
  EXPECT_FALSE(coin->IsShown());
  EXPECT_FLOAT_EQ(IconX(coin), AdvertMenuItem::HiddenX);
  // The time away counts from the hiding, not from the icon's last appearance.
  at(enter + shown + away - 0.5);
  EXPECT_FALSE(coin->IsShown());
  at(enter + shown + away + 0.5);
  EXPECT_TRUE(coin->IsShown());
  at(enter + 2 * shown + away + 0.5);
  EXPECT_FALSE(coin->IsShown());
}

TEST_F(AdvertMenuItemTest, ATapOpensTheAdvertWindowWithTheIconsRow) {
  // The probe takes the window's place and records the arguments of each opening.
  Probes({"AdvertWindow"});
  ASSERT_TRUE(StartGame());
  for (auto type : {AdvertType::Expand, AdvertType::RewardCoin, AdvertType::Speed}) {
    auto* item = AdvertMenuItem::Find(type);
    ASSERT_NE(item, nullptr);
    AdvertMenuItem::ShowADIcon(type);
    // Gives the icon time to come in before it is tapped.
    Run(0.3);
    engine::Input::tap(item->gameObject());  // a real tap on the icon, delivered in the next frame
    Run(0.02);
    auto* probe = Probe("AdvertWindow");
    ASSERT_NE(probe, nullptr);
    // One probe collects the openings of all three rounds, so the last entry is the one for this
    // icon.
    ASSERT_FALSE(probe->opened.empty());
    EXPECT_EQ(WindowArgInt(probe->opened.back(), 0, -1), item->Group);
    EXPECT_EQ(item->Group, int(type) + 1);
  }
}

TEST_F(AdvertMenuItemTest, AGameSceneLoadedAgainListsOnlyItsOwnIcons) {
  ASSERT_TRUE(StartGame());
  EXPECT_EQ(AdvertMenuItem::Items().size(), 3u);
  Restart();
  // The constructor runs once per test, so the second start needs the value set again.
  prefs->setInt("Guide1", 1);
  ASSERT_TRUE(StartGame());
  // Still three and not six: the icons of the first scene have left the shared list.
  EXPECT_EQ(AdvertMenuItem::Items().size(), 3u);
  for (auto& h : AdvertMenuItem::Items()) EXPECT_TRUE(h.alive());
  // The build manager's start reaches the live icon.
  Run(DatasManager::GetUserData<DataAdvert>()->GetAdvertEnterTime(1) + 0.5);
  EXPECT_TRUE(AdvertMenuItem::Find(AdvertType::Expand)->IsShown());
}

TEST_F(AdvertMenuItemTest, ASpeedUpStoredByAnEarlierRunResumesAndEnds) {
  // What is stored is the moment the speed-up ends, as tick text, so a new run can work out the
  // time left.
  prefs->setString(TrainingSpeedUp::Key, engine::Clock::now().addSeconds(90).toTickText());
  ASSERT_TRUE(StartGame());
  auto* bar = MenuPanel::Instance->AdSpeedBar.get();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(BuildMgr::IsSpeedUpTraning);
  auto* label = bar->getComponent<AdSpeedBar>()->CurrentTime.get();
  // The text has a fixed width, so comparing it as a string also orders it by time.
  const std::string first = label->text;
  // Minutes and seconds of a little under 90 s: the start-up frames took their time.
  EXPECT_TRUE(first >= "01:25" && first <= "01:29") << first;
  Run(30);
  EXPECT_TRUE(bar->activeSelf());
  // 30 + 61 = 91 s, just past the stored end.
  Run(61);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(label->text, "00:00");
  EXPECT_FALSE(BuildMgr::IsSpeedUpTraning);
  // The end is recorded as the text "0"; the key is not removed.
  EXPECT_EQ(prefs->saved().at(TrainingSpeedUp::Key), engine::Prefs::Value(std::string("0")));
}

TEST_F(AdvertMenuItemTest, ABoughtNoAdsPackHidesTheNoAdsButton) {
  prefs->setInt("ShowIcons", 1);
  ASSERT_TRUE(StartGame());
  auto* button = MenuPanel::Instance->NoAdsBtn.get();
  ASSERT_TRUE(button->activeSelf());
  // The host says that no advert is loaded, so the true at the end of the test cannot come from
  // the host.
  host.Answer("IsRewardAdLoaded", false);
  ASSERT_TRUE(OfferPurchases::BuyNoAdsPack());
  Run(0.1);  // the recording host does not answer: confirm as the host would
  // Takes the same way as a host message, through the channel to the bridge's receiver, and is
  // handled during the run that follows.
  engine::HostChannel::post(std::string(NativeBridge::Receiver), "PaySuccessCallBack", OfferPurchases::NoAdsSku());
  Run(0.1);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(NativeBridge::Instance->IsRewardAdLoaded());  // adverts now grant at once
}

}  // namespace
