// The advert offer window in the running game scene: a tap on a HUD icon opens it with the icon's row, an earned
// advert pays the offer, hides the icon and closes the window; a failed one changes nothing.
#include "hud/offers/AdvertWindow.h"

#include <gtest/gtest.h>

#include "academy/offers/AdvertRewards.h"
#include "academy/offers/TrainingSpeedUp.h"
#include "bridge/NativeBridge.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "engine/kernel/HostChannel.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "hud/AdvertMenuItem.h"
#include "kit/Layout.h"
#include "tests/hud/HudFixture.h"

namespace {

// Plays both sides of an advert: the player's taps go through the input, and the host's result is
// posted to the bridge.
class AdvertWindowTest : public HudFixture {
 protected:
  AdvertWindowTest() {
    prefs->setInt("Guide1", 1);
    host.Answer("IsRewardAdLoaded", true);
  }
  // Looked up anew on each call. It gives null when the interface or the window is not in the
  // scene, and At and TextAt pass that on, so a missing node becomes a failed check.
  static engine::GameObject* Root() {
    auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
    return ui ? ui->find("Canvas/WindowLists/AdvertWindow") : nullptr;
  }
  static engine::GameObject* At(std::string_view path) {
    auto* r = Root();
    return r ? r->find(std::string(path)) : nullptr;
  }
  static std::string TextAt(std::string_view path) {
    auto* n = At(path);
    auto* t = n ? n->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // The tap is only queued; the short run delivers it and lets the window react.
  void Tap(engine::GameObject* node) {
    engine::Input::tap(node);
    Run(0.05);
  }
  // The icon of a kind on screen, tapped as a player would.
  void TapIcon(AdvertType type) {
    AdvertMenuItem::ShowADIcon(type);
    Run(0.3);
    Tap(AdvertMenuItem::Find(type)->gameObject());
  }
  // Gives the host's answer for a watched advert: "success" earns the offer, "failed" does not.
  void Reward(const std::string& result) {
    engine::HostChannel::post(std::string(NativeBridge::Receiver), "OnRewardGet", result);
    Run(0.05);
  }
};

TEST_F(AdvertWindowTest, TheCoinOfferPaysWhatItShowsOnlyForAnEarnedAdvert) {
  ASSERT_TRUE(StartGame());
  TapIcon(AdvertType::RewardCoin);
  auto* window = AdvertWindow::Instance;
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Root()->activeSelf());
  EXPECT_EQ(window->AdvertGroup, DataAdvert::RewardCoinOffer);
  // Kept before anything is paid, so the payment is compared with the amount that was on offer.
  const double offer = window->_allInCome;
  EXPECT_DOUBLE_EQ(offer, AdvertRewards::OfferGold(DataAdvert::RewardCoinOffer));
  // The label drops the fraction while the payment keeps it: an offer of 1234.9 is written from
  // 1234 but pays 1234.9.
  EXPECT_EQ(TextAt(AdvertWindow::Path::RewardCoinTxt), Utils::BigNumberToString(engine::truncateToInt64(offer)));
  EXPECT_EQ(TextAt(AdvertWindow::Path::ButtonTitleTxt), ResourcesManager::Text("key_lingqu"));
  EXPECT_TRUE(At(AdvertWindow::Path::RewardCoinGo)->activeSelf());
  EXPECT_FALSE(At(AdvertWindow::Path::RewardGo)->activeSelf());
  EXPECT_GE(host.count("IsRewardAdLoaded"), 1u);  // the offer was reported on screen

  const double gold = DatasManager::PlayerGold();
  Tap(At(AdvertWindow::Path::WatchAd));
  Reward("failed");
  // The window must stay open after a failure, since the player tries again with the same button.
  EXPECT_TRUE(Root()->activeSelf());
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  Tap(At(AdvertWindow::Path::WatchAd));
  Reward("success");
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold + offer);
  // The gold is there right after the result; the window gets half a second more to close.
  Run(0.5);
  EXPECT_FALSE(Root()->activeSelf());
  EXPECT_FALSE(AdvertMenuItem::Find(AdvertType::RewardCoin)->IsShown());  // away until its next turn
}

TEST_F(AdvertWindowTest, TheSpeedOfferShowsAGoldPreviewButPaysTheSpeedUp) {
  ASSERT_TRUE(StartGame());
  TapIcon(AdvertType::Speed);
  ASSERT_TRUE(Root()->activeSelf());
  EXPECT_TRUE(At(AdvertWindow::Path::preInCome)->activeSelf());
  const double gold = DatasManager::PlayerGold();
  Tap(At(AdvertWindow::Path::WatchAd));
  Reward("success");
  // The gold shown in this window is only a preview, so the balance must stay exactly as it was.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerGold(), gold);
  // The reward shows in three places: the time remaining, the build manager's flag and the bar in
  // the menu.
  EXPECT_TRUE(TrainingSpeedUp::Remaining());
  EXPECT_TRUE(BuildMgr::IsSpeedUpTraning);
  EXPECT_TRUE(MenuPanel::Instance->AdSpeedBar->activeSelf());
}

TEST_F(AdvertWindowTest, EveryButtonAnswersAndNoTextIsARawKey) {
  ASSERT_TRUE(StartGame());
  for (auto type : {AdvertType::Expand, AdvertType::RewardCoin, AdvertType::Speed}) {
    SCOPED_TRACE(int(type));
    TapIcon(type);
    ASSERT_TRUE(Root()->activeSelf());
    // Each path the window's table names must lead to a node, whichever offer is open.
    for (const auto& e : AdvertWindow::Table()) EXPECT_NE(At(e.path), nullptr) << e.path;
    for (auto* b : Root()->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0) << b->gameObject()->name();
    // A text still starting with "key_", such as "key_lingqu", was never replaced by its wording.
    for (auto* t : Root()->getComponentsInChildren<engine::Text>(true))
      EXPECT_FALSE(t->text.starts_with("key_")) << t->gameObject()->name() << ": " << t->text;
    // Closed before the next round, so that each icon has to open the window itself.
    Tap(At(AdvertWindow::Path::Close));
    Run(1);
    EXPECT_FALSE(Root()->activeSelf());
  }
}

}  // namespace
