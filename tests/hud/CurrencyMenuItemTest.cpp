/*
 * Sets the player's gold, gems and honor through DatasManager and follows the counting labels in
 * the top menu. A change takes three seconds to count, so the tests run 3.1 s for a finished label
 * and less to catch one on its way. Labels use a short form, which Shown turns back into a number.
 */
#include "hud/CurrencyMenuItem.h"

#include <gtest/gtest.h>

#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "tests/hud/HudFixture.h"

namespace {

class CurrencyMenuItemTest : public HudFixture {
 protected:
  static std::string Label(const char* path) { return Hud(path)->getComponent<NewTextEx>()->text; }
  // The value of a short form ("172K" is 172000).
  static double Shown(const char* path) {
    std::string text = Label(path);
    std::size_t end = 0;
    double v = std::stod(text, &end);
    std::string unit = text.substr(end);
    // Any unit other than K or M counts as 1.
    return unit == "K" ? v * 1e3 : unit == "M" ? v * 1e6 : v;
  }
};

TEST_F(CurrencyMenuItemTest, GoldCountsUpOverThreeSecondsFastAtFirstAndEndsOnTheShortForm) {
  ASSERT_TRUE(StartGame());
  const char* gold = "TopMenu/FirstMenu/Jinbi/JinbiTxt";
  DatasManager::SetPlayerGold(1000);
  Run(3.1);
  ASSERT_EQ(Label(gold), "1000");
  DatasManager::SetPlayerGold(250000);
  Run(0.5);
  double early = Shown(gold);
  // Half the way is 125500; an even count would have reached only 42500 by now.
  EXPECT_GT(early, 1000 + 0.5 * (250000 - 1000)) << "out-expo: most of the way after a sixth of the time";
  EXPECT_LT(early, 250000);
  Run(2.0);
  EXPECT_NE(Label(gold), Utils::BigNumberToString(250000));
  Run(0.6);
  EXPECT_EQ(Label(gold), Utils::BigNumberToString(250000));
}

TEST_F(CurrencyMenuItemTest, ANewChangeCountsOnFromThePreviousTargetAndNoChangeLeavesTheLabel) {
  ASSERT_TRUE(StartGame());
  const char* gems = "TopMenu/FirstMenu/Zuanshi/ZuanshiTxt";
  DatasManager::SetPlayerGems(1000);
  Run(3.1);
  DatasManager::SetPlayerGems(2000);
  Run(0.5);
  DatasManager::SetPlayerGems(5000);
  runtime->step(1.0 / 60);
  // After half a second the label was still on its way to 2000, so a first value of at least 2000
  // shows that the new count starts from the old target.
  double first = Shown(gems);
  EXPECT_GE(first, 2000);
  EXPECT_LT(first, 5000);
  Run(3.1);
  EXPECT_EQ(Label(gems), "5000");
  auto* label = Hud(gems)->getComponent<NewTextEx>();
  // Any write to the label would replace this text.
  label->text = "marker";
  DatasManager::SetPlayerGems(5000);  // announced, but no difference
  Run(0.5);
  EXPECT_EQ(label->text, "marker");
  // Honor has its own counter and its own kind.
  DatasManager::SetPlayerHonor(40);
  Run(3.1);
  EXPECT_EQ(Label("TopMenu/FirstMenu/Chengjiu/HonorTxt"), "40");
  EXPECT_EQ(label->text, "marker");
}

}  // namespace
