/*
 * Drives RunPaidUpgrade through refusals, paid upgrades and a free one, and checks the list of
 * changed building groups that an upgrade fills. The fixture installs recorders for the shortage
 * tips and the flying icons, and builds an upgrade whose callbacks append to one list of steps. A
 * test sets the balances, runs the upgrade and compares the returned refusal, the balances and the
 * records. The ChangeList test works without the fixture, on the shared ChangeNotify signals,
 * which it resets before and after.
 */
#include "kit/PaidUpgrade.h"

#include <gtest/gtest.h>

#include "core/services/HudServices.h"
#include "engine/kernel/Log.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// Keeps every tip, repeats included, so comparing the whole list also catches a second tip for one
// refusal.
struct FakeTips : IShortageTips {
  std::vector<InfoIconEnum> shown;
  void ShowShortage(InfoIconEnum kind) override { shown.push_back(kind); }
};

struct FakeFlyIcons : IFlyIconService {
  std::vector<std::pair<IconType, std::int64_t>> flown;
  void FlyIcon(IconType type, std::int64_t amount) override { flown.emplace_back(type, amount); }
};

class PaidUpgradeTest : public AcademyFixture {
 protected:
  PaidUpgradeTest() {
    HudServices::InstallShortageTips(&tips);
    GameServices::InstallFlyIcons(&icons);
  }
  // The body runs before the members are destroyed, so the services let go of tips and icons while
  // both still exist.
  ~PaidUpgradeTest() override {
    HudServices::InstallShortageTips(nullptr);
    GameServices::InstallFlyIcons(nullptr);
  }

  // An upgrade of building 5 whose every step writes itself down.
  PaidUpgrade Upgrade(double price, UpgradeCurrency currency = UpgradeCurrency::Gold, double honorNeed = 0) {
    PaidUpgrade u;
    u.buildGroup = 5;
    u.guideEvent = "ClickUpgrade";
    u.price = price;
    u.currency = currency;
    u.honorNeed = honorNeed;
    // The fraction separates two uses of the award: the balance gains the full 12.9, while the
    // flying icon carries the whole number 12.
    u.honorAward = 12.9;
    u.changes = &changes;
    // The callbacks capture the fixture and not the upgrade, so the returned object may be copied
    // but must not be run after the test ends.
    u.store = [this] {
      // Writes down the gold at the moment of storing, which shows whether the payment came first.
      steps.push_back("store gold=" + std::to_string(int(DatasManager::PlayerGold())));
      ++level;
    };
    u.report = [this] { steps.push_back("report"); };
    u.refresh = [this] { steps.push_back("refresh"); };
    u.floatIncome = [this] { steps.push_back("float"); };
    return u;
  }

  FakeTips tips;
  FakeFlyIcons icons;
  ChangeList changes;
  std::vector<std::string> steps;
  int level = 1;
};

TEST_F(PaidUpgradeTest, ARefusedUpgradeChangesNothingAndTellsTheMissingCurrency) {
  struct Case {
    const char* name;
    double gold, gems, honor;
    double price, honorNeed;
    UpgradeCurrency currency;
    UpgradeRefusal want;
    InfoIconEnum tip;
  };
  // The second case lacks both honor, 9 of 10, and gold, 0 of 1000, and has to report honor, so
  // that need is tested first. The third has plenty of gold but 4 of 5 gems, so only the chosen
  // currency counts.
  const Case cases[] = {
      {"gold one short", 999, 0, 50, 1000, 0, UpgradeCurrency::Gold, UpgradeRefusal::Gold, InfoIconEnum::COINS},
      {"honor before price", 0, 0, 9, 1000, 10, UpgradeCurrency::Gold, UpgradeRefusal::Honor, InfoIconEnum::HONRO},
      {"gems short", 5000, 4, 50, 5, 0, UpgradeCurrency::Gems, UpgradeRefusal::Gems, InfoIconEnum::GEMS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatasManager::SetPlayerGold(c.gold);
    DatasManager::SetPlayerGems(c.gems);
    DatasManager::SetPlayerHonor(c.honor);
    // These records are shared by all cases, so they are emptied after the balances are set and
    // before the upgrade runs.
    tips.shown.clear();
    guide.events.clear();
    host.clear();
    sounds.played.clear();  // the currency setters have their own sounds
    engine::Log::Capture log;
    EXPECT_EQ(RunPaidUpgrade(Upgrade(c.price, c.currency, c.honorNeed)), c.want);
    // Only the gem shortage asks for the shop (its gem tab), by name.
    EXPECT_EQ(log.contains("window not built yet: ShopWindow"), c.want == UpgradeRefusal::Gems);
    EXPECT_EQ((std::vector<InfoIconEnum>{c.tip}), tips.shown);
    EXPECT_EQ((std::vector<std::string>{"ClickUpgrade"}), guide.events) << "the guide hears the click first";
    // Steps, changes and level are not reset between cases: they must stay untouched through all
    // of them.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(changes.Empty());
    EXPECT_EQ(level, 1);
    EXPECT_EQ(DatasManager::PlayerGold(), c.gold);
    EXPECT_EQ(DatasManager::PlayerGems(), c.gems);
    EXPECT_EQ(DatasManager::PlayerHonor(), c.honor);
    EXPECT_TRUE(host.calls("Event_coin_use").empty());
    EXPECT_TRUE(sounds.played.empty());
  }
}

TEST_F(PaidUpgradeTest, AnExactBalanceBuysAndTheStepsRunInTheirOrder) {
  DatasManager::SetPlayerGold(1000);
  DatasManager::SetPlayerHonor(10);
  sounds.played.clear();
  // Gold equals the price and honor equals the need, so both comparisons have to accept equality.
  EXPECT_EQ(RunPaidUpgrade(Upgrade(1000, UpgradeCurrency::Gold, 10)), UpgradeRefusal::None);
  EXPECT_EQ((std::vector<std::string>{"store gold=0", "report", "refresh", "float"}), steps) << "paid before stored";
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // The honor need is a threshold and not a cost: the 10 stays and the award is added, giving
  // 22.9.
  EXPECT_DOUBLE_EQ(DatasManager::PlayerHonor(), 10 + 12.9);
  EXPECT_EQ(host.calls("Event_coin_use").size(), 1u);
  EXPECT_EQ(host.calls("Event_starup").size(), 1u);
  EXPECT_EQ((std::vector<std::pair<IconType, std::int64_t>>{{IconType::Honor, 12}}), icons.flown);
  // The honor setter's own sound, then the upgrade's.
  EXPECT_EQ((std::vector<std::string>{"ui_crystal", "ui_upgrades"}), sounds.played);
  // No callback adds the group, so RunPaidUpgrade itself enters buildGroup in the list.
  EXPECT_EQ((std::vector<int>{5}), changes.Groups());
  EXPECT_TRUE(tips.shown.empty());
}

TEST_F(PaidUpgradeTest, FreeInTheGuideSkipsOnlyThePayment) {
  guide.running = true;
  DatasManager::SetPlayerGold(500);
  auto u = Upgrade(400);
  u.freeInGuide = true;
  EXPECT_EQ(RunPaidUpgrade(u), UpgradeRefusal::None);
  // The price of 400 is not taken, yet the level below rises from 1 to 2 because the store step
  // still runs.
  EXPECT_EQ(DatasManager::PlayerGold(), 500);
  EXPECT_EQ(level, 2);
  EXPECT_TRUE(host.calls("Event_coin_use").empty());
  // Still refused when it could not be paid.
  u.price = 600;
  EXPECT_EQ(RunPaidUpgrade(u), UpgradeRefusal::Gold);
  EXPECT_EQ(level, 2);
  // A gem upgrade pays in gems.
  guide.running = false;
  DatasManager::SetPlayerGems(30);
  EXPECT_EQ(RunPaidUpgrade(Upgrade(30, UpgradeCurrency::Gems)), UpgradeRefusal::None);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(host.calls("Event_gem_use").size(), 1u);
}

TEST(ChangeList, EachGroupOnceInFirstChangeOrderAndOneNotificationThatEmptiesIt) {
  engine::Runtime runtime;
  // The signals outlive a single test, so subscribers left from before are dropped first.
  ChangeNotify::Reset();
  std::vector<std::vector<int>> heard;
  ChangeList list;
  ChangeNotify::DataModifyHandleByIntArray().connect([&](ChangeNotifys kind, const std::vector<int>& groups) {
    EXPECT_EQ(kind, ChangeNotifys::BuilderLvUp);
    // If the list were emptied after the call instead, a group added by a subscriber during the
    // notification would be lost.
    EXPECT_TRUE(list.Empty()) << "subscribers see the list already emptied";
    heard.push_back(groups);
  });
  EXPECT_FALSE(list.SendAndClear(ChangeNotifys::BuilderLvUp)) << "nothing changed: nothing sent";
  // A repeat is dropped and keeps its first place, without sorting: 6, 5, 6, 6, 12 is sent as 6,
  // 5, 12.
  for (int g : {6, 5, 6, 6, 12}) list.Add(g);
  EXPECT_TRUE(list.SendAndClear(ChangeNotifys::BuilderLvUp));
  EXPECT_FALSE(list.SendAndClear(ChangeNotifys::BuilderLvUp));
  EXPECT_EQ((std::vector<std::vector<int>>{{6, 5, 12}}), heard);
  // The subscriber refers to list and heard, which end with this test, so it must be disconnected
  // here.
  ChangeNotify::Reset();
}

}  // namespace
