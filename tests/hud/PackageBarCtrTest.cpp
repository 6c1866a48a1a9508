// The online-income badge in the running game scene: shown with the bought bonus, its bubble on a tap.
#include "hud/PackageBarCtr.h"

#include <gtest/gtest.h>

#include "bridge/BillingManager.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanShop.h"
#include "engine/ui/Input.h"
#include "tests/hud/HudFixture.h"

namespace {

class PackageBarCtrTest : public HudFixture {
 protected:
  PackageBarCtr* Bar() {
    auto* obj = Hud("LeftMenu/PackageBar");
    return obj ? obj->getComponent<PackageBarCtr>() : nullptr;
  }
  // A real tap, delivered in the next frame.
  void Tap(PackageBarCtr* bar) {
    engine::Input::tap(bar->gameObject());
    runtime->step(1.0 / 60);
  }
  // A grant as the bridge announces it.
  static void Bought(int item) {
    DatasManager::GetUserData<BeanShop>()->SetShopPacakgeIsBuy(item, true);
    BillingManager::PaySuccessHandle.raise();
  }
};

TEST_F(PackageBarCtrTest, TheBadgeShowsTheBoughtBonusAndTheBubbleNamesTheBiggerPack) {
  ASSERT_TRUE(StartGame());
  auto* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->gameObject()->activeSelf());  // nothing bought
  Bought(11);
  ASSERT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(bar->tAddition->text, "+50%");
  Tap(bar);
  EXPECT_TRUE(bar->viewInfo->gameObject()->activeSelf());
  EXPECT_EQ(bar->tPackageName->text, GameServices::GetLanguage("key_shop11"));
  Bought(12);
  EXPECT_EQ(bar->tAddition->text, "+150%");
  Tap(bar);  // the second tap closes
  Run(0.2);
  EXPECT_FALSE(bar->viewInfo->gameObject()->activeSelf());
  Tap(bar);
  EXPECT_EQ(bar->tPackageName->text, GameServices::GetLanguage("key_shop12"));
  EXPECT_NE(bar->tPackageInfo->text.find("150"), std::string::npos) << bar->tPackageInfo->text;
}

TEST_F(PackageBarCtrTest, AnUntouchedBubbleClosesThreeSecondsAfterItOpened) {
  ASSERT_TRUE(StartGame());
  Bought(11);
  auto* bar = Bar();
  Tap(bar);
  Run(PackageBarCtr::FadeSeconds + PackageBarCtr::AutoCloseSeconds - 0.1);
  EXPECT_TRUE(bar->viewInfo->gameObject()->activeSelf());
  Run(0.4);
  EXPECT_FALSE(bar->viewInfo->gameObject()->activeSelf());
}

}  // namespace
