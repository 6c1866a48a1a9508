// The purchases of dormitories, dining halls and the tavern on chapter 1's tables, a few rows shaped by the test.
#include "academy/actions/FacilityPurchases.h"

#include <gtest/gtest.h>

#include "engine/kernel/Log.h"
#include "tests/academy/actions/PurchaseFixture.h"

namespace {

// Facility groups carry the number of their building in front: 1102 is the second facility of
// building 11, 1306 the sixth of building 13.
constexpr int Dorm = 11, Hall = 12, Tavern = 13;

// Adds two shortcuts to the purchase fixture. Both write straight into the table or the chapter
// and make no purchase, so they leave balances, sounds and analytics counts as they were.
class FacilityPurchasesTest : public PurchaseFixture {
 protected:
  // The second bed of dormitory 1 (the first stands at level 1 from the start) as the row the acceptance names.
  Facility& ShapeSecondBed(const char* cost = "100;500;2000") {
    // The reference points into the loaded table, so these writes change what a purchase reads
    // afterwards. Each list has one entry per level, indexed by the level being left: with the
    // default cost, going from level 0 to 1 takes 100 and from 2 to 3 takes 2000.
    Facility& f = FacilityRow(1102);
    f.Cost = cost;
    f.HonorNeed = "0;10;50";
    f.InCome = "1;2;4";
    f.HonorAward = 20;
    return f;
  }

  // The range includes upTo: 1304 opens four counters, 1305 opens five.
  void UnlockCounters(int upTo) {
    for (int g = 1301; g <= upTo; ++g) Chapter().SetFacilityLevel(g, 1);
  }
};

// Buys the bed level by level with nothing to spare, then tries once more with plenty in hand.
TEST_F(FacilityPurchasesTest, EachLevelCostsItsEntryAndTheThirdIsTheLast) {
  ShapeSecondBed();
  // The bed already standing earns too, so the income is compared with this starting value and not
  // with zero.
  const double incomeBefore = FacilityIncome(Dorm);
  struct Step {
    double price, honor;
    const char* sound;
  };
  // The index is the level being left. The first row is the purchase that opens the bed and has
  // its own sound; the two raises share another.
  const Step steps[] = {{100, 0, "ui_new_specs"}, {500, 10, "ui_upgrades"}, {2000, 50, "ui_upgrades"}};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("from level " + std::to_string(level));
    FacilityLevelUp buy(Dorm, 1102);
    ASSERT_EQ(buy.Level(), level);
    // Price and need are read before the purchase, because afterwards they would speak of the
    // following level.
    EXPECT_EQ(buy.NextPrice().amount, steps[level].price);
    EXPECT_EQ(buy.NextHonorNeed(), steps[level].honor);
    // Exactly the price and exactly the honor suffice.
    Balances(steps[level].price, steps[level].honor);
    ASSERT_EQ(RunPurchase(buy), PurchaseRefusal::None);
    EXPECT_EQ(DatasManager::PlayerGold(), 0);
    // Honor is a threshold and is not spent: leaving level 1 needs 10 and the balance is still 10
    // afterwards. Only the opening adds the award, 0 + 20 = 20.
    EXPECT_EQ(DatasManager::PlayerHonor(), steps[level].honor + (level == 0 ? 20 : 0)) << "an award with level 1 only";
    EXPECT_EQ(Chapter().GetFacilityLevel(1102), level + 1);
    EXPECT_EQ(sounds.played.back(), steps[level].sound);
  }
  EXPECT_EQ(Calls("Event_coin_use"), 3u);
  // 1 + 2 + 4 = 7, so a level's entry is added to those below it and does not replace them.
  EXPECT_EQ(FacilityIncome(Dorm) - incomeBefore, 7);

  // With this much in hand, neither gold nor honor can be the reason for the refusal below.
  Balances(1e9, 1e9);
  FacilityLevelUp more(Dorm, 1102);
  // Validate and the full purchase must give the same answer at the top.
  EXPECT_EQ(more.Validate(), PurchaseRefusal::AtTop);
  EXPECT_EQ(RunPurchase(more), PurchaseRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
  EXPECT_EQ(Calls("Event_coin_use"), 3u);
}

// A price list longer than the cap must not sell a fourth level that stores as the third.
TEST_F(FacilityPurchasesTest, NoPriceIsTakenAtTheCapWhateverTheListHolds) {
  // The fourth entry, 9000, is exactly the gold handed out below, so a purchase that went by the
  // length of the list would succeed and empty the balance.
  ShapeSecondBed("100;500;2000;9000");
  Chapter().SetFacilityLevel(1102, 3);
  Balances(9000, 1000);
  FacilityLevelUp buy(Dorm, 1102);
  // The top stays at 3 although the list has four prices.
  EXPECT_EQ(buy.TopLevel(), 3);
  EXPECT_EQ(RunPurchase(buy), PurchaseRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGold(), 9000);
  EXPECT_EQ(Chapter().GetFacilityLevel(1102), 3);
  EXPECT_EQ(Calls("Event_coin_use"), 0u);
}

// Starts from level 1, where the shaped row asks for 500 gold and 10 honor.
TEST_F(FacilityPurchasesTest, AShortageIsToldHonorFirstAndChangesNothing) {
  ShapeSecondBed();
  Chapter().SetFacilityLevel(1102, 1);
  struct Case {
    double gold, honor;
    PurchaseRefusal why;
    InfoIconEnum tip;
  };
  // The first two cases are one unit short of one balance. The third is short of both and must
  // name honor, which fixes the order of the checks.
  for (const Case& c : {Case{499, 10, PurchaseRefusal::Gold, InfoIconEnum::COINS},
                        Case{500, 9, PurchaseRefusal::Honor, InfoIconEnum::HONRO},
                        Case{0, 0, PurchaseRefusal::Honor, InfoIconEnum::HONRO}}) {
    Balances(c.gold, c.honor);
    // The recorder keeps adding up, so it is emptied to show that each refusal gives exactly one
    // tip.
    tips.shown.clear();
    FacilityLevelUp buy(Dorm, 1102);
    EXPECT_EQ(RunPurchase(buy), c.why);
    EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{c.tip});
    EXPECT_EQ(DatasManager::PlayerGold(), c.gold);
    EXPECT_EQ(DatasManager::PlayerHonor(), c.honor);
    EXPECT_EQ(Chapter().GetFacilityLevel(1102), 1);
  }
  // Counts cannot be negative, so a sum of zero means that neither event was sent.
  EXPECT_EQ(Calls("Event_coin_use") + Calls("Event_levelup"), 0u);
}

// A facility is on sale once the one before it in the list stands. Gold and honor are plentiful,
// so Locked can come only from that order.
TEST_F(FacilityPurchasesTest, FacilitiesOpenInListOrder) {
  Balances(1e9, 1e9);
  ASSERT_EQ(Chapter().GetFacilityLevel(1101), 1);
  ASSERT_EQ(Chapter().GetFacilityLevel(1102), 0);
  EXPECT_TRUE(FacilityLevelUp(Dorm, 1101).IsOffered()) << "the first is always offered";
  // Made while bed 1102 is still closed and asked again after it is bought. The answer has to
  // follow the chapter as it is now, not as it was when the object was made.
  FacilityLevelUp third(Dorm, 1103);
  EXPECT_FALSE(third.IsOffered());
  EXPECT_EQ(RunPurchase(third), PurchaseRefusal::Locked);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
  FacilityLevelUp second(Dorm, 1102);
  ASSERT_EQ(RunPurchase(second), PurchaseRefusal::None);
  EXPECT_TRUE(third.IsOffered());
  EXPECT_EQ(RunPurchase(third), PurchaseRefusal::None);
  EXPECT_EQ(Chapter().GetFacilityLevel(1103), 1);
  EXPECT_EQ(FacilityLevelUp(Dorm, 9999).Validate(), PurchaseRefusal::Locked) << "not a facility of the building";
}

// The label's gain: the income the level adds, per minute of service, over every seat (the tavern: per cycle).
TEST_F(FacilityPurchasesTest, TheGainIsTheAddedIncomePerMinuteOverAllSeats) {
  ShapeSecondBed();
  // Three seats make the seat factor visible in the gain; with one seat, leaving it out would go
  // unnoticed.
  Chapter().SetHasSeatNumber(Dorm, 3);
  // Seconds of one service at the dormitory's current service level; 60 / t is the number of
  // services a minute.
  const double t = Builders().FuncBuilderUsingTime(Dorm, Chapter().GetLearnTimeLv(Dorm));
  Balances(100, 0);
  FacilityLevelUp buy(Dorm, 1102);
  ASSERT_EQ(RunPurchase(buy), PurchaseRefusal::None);
  EXPECT_TRUE(buy.Unlocked());
  // The first level adds 1 per service. If t were 20, that would be 1 * 60 / 20 * 3 = 9 a minute.
  EXPECT_DOUBLE_EQ(buy.Gain(), 1 * 60 / t * 3);

  Balances(1e9, 1e9);
  FacilityLevelUp counter(Tavern, 1301);
  ASSERT_EQ(RunPurchase(counter), PurchaseRefusal::None);
  // The tavern's gain is the plain first income entry, with no factor for time or seats.
  EXPECT_DOUBLE_EQ(counter.Gain(), Facilities().GetFacilityInCome(1301)[0]);
}

// Five counters stand and money is plentiful, so only the unexpanded bag can hold back the sixth.
TEST_F(FacilityPurchasesTest, TheTavernSellsFiveCountersUntilItsBagIsExpanded) {
  UnlockCounters(1305);
  Balances(1e9, 1e9);
  FacilityLevelUp sixth(Tavern, 1306);
  EXPECT_EQ(RunPurchase(sixth), PurchaseRefusal::Locked);
  EXPECT_EQ(Chapter().GetFacilityLevel(1306), 0);

  Chapter().SetPlayerTavernBagExpand(true);
  // The same object is refused first and sells after the flag is set, so the flag is read at each
  // purchase.
  EXPECT_EQ(RunPurchase(sixth), PurchaseRefusal::None);
  EXPECT_EQ(Chapter().GetFacilityLevel(1306), 1);
  // The seventh follows because the sixth now stands; the expansion does not lift the list order.
  EXPECT_EQ(FacilityLevelUp(Tavern, 1307).Validate(), PurchaseRefusal::None);
}

// While a guide step runs the tavern's level-ups cost nothing and report no gold; the guide hears every press.
TEST_F(FacilityPurchasesTest, TheTavernIsFreeInTheGuideAndEveryPressReachesIt) {
  // No gold but ample honor: the purchase can go through only if the price is waived, and honor
  // cannot be what stops it.
  Balances(0, 1e9);
  guide.running = true;
  FacilityLevelUp free(Tavern, 1301);
  EXPECT_EQ(RunPurchase(free), PurchaseRefusal::None);
  EXPECT_EQ(Chapter().GetFacilityLevel(1301), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  // No gold moved, so no spending is reported either.
  EXPECT_EQ(Calls("Event_coin_use"), 0u);

  guide.running = false;
  // The counter is at level 1 by now; with the guide stopped its next level has a price again, and
  // the empty balance refuses it.
  FacilityLevelUp paid(Tavern, 1301);
  EXPECT_EQ(RunPurchase(paid), PurchaseRefusal::Gold);
  EXPECT_EQ(Chapter().GetFacilityLevel(1301), 1);
  // Two presses, one sold and one refused, and the guide heard both.
  EXPECT_EQ(guide.events, (std::vector<std::string>{"ClickBar", "ClickBar"}));

  // A dormitory is never free and never tells the guide.
  guide.running = true;
  // Emptied so that the check below speaks of the dormitory alone.
  guide.events.clear();
  FacilityLevelUp bed(Dorm, 1102);
  EXPECT_EQ(RunPurchase(bed), PurchaseRefusal::Gold);
  EXPECT_TRUE(guide.events.empty());
}

// Walks the expansion through its states in order: too few counters, one gem short, bought,
// already owned, and still owned after a restart.
TEST_F(FacilityPurchasesTest, TheBagExpansionChargesTheRowsPriceOnceAndSurvivesARestart) {
  UnlockCounters(1304);
  TavernExpansion expand(Tavern);
  ASSERT_TRUE(expand.ExpandPrice().has_value());
  const Price price = *expand.ExpandPrice();
  EXPECT_EQ(price.currency, Currency::Gems);
  EXPECT_EQ(price.amount, 300);
  // The full price is in hand, so Locked comes from the missing fifth counter and not from a
  // shortage.
  Balances(0, 0, price.amount);
  EXPECT_EQ(RunPurchase(expand), PurchaseRefusal::Locked) << "four counters: the bag is not full yet";

  UnlockCounters(1305);
  EXPECT_FALSE(FacilityLevelUp(Tavern, 1306).IsOffered());
  DatasManager::SetPlayerGems(price.amount - 1);
  {
    // No shop window is registered here, so the attempt to open it shows up only as a log line,
    // which the capture picks up.
    engine::Log::Capture log;
    EXPECT_EQ(RunPurchase(expand), PurchaseRefusal::Gems);
    EXPECT_TRUE(log.contains("window not built yet: ShopWindow")) << "the shop opens on its gems";
  }
  EXPECT_EQ(tips.shown, std::vector<InfoIconEnum>{InfoIconEnum::GEMS});
  EXPECT_FALSE(expand.Expanded());
  EXPECT_EQ(DatasManager::PlayerGems(), price.amount - 1);

  DatasManager::SetPlayerGems(price.amount);
  EXPECT_EQ(RunPurchase(expand), PurchaseRefusal::None);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_TRUE(expand.Expanded());
  EXPECT_TRUE(FacilityLevelUp(Tavern, 1306).IsOffered()) << "the sixth counter is on sale";
  ASSERT_EQ(Calls("Event_gem_use"), 1u);
  // The analytics call must name what the gems went on, not just that they were spent.
  EXPECT_NE(RecordingHost::line(host.calls("Event_gem_use")[0]).find("smallbar_expansion"), std::string::npos);

  // The balance is filled up again so that the refusal comes from the expansion being owned and
  // not from a lack of gems.
  DatasManager::SetPlayerGems(price.amount);
  EXPECT_EQ(RunPurchase(expand), PurchaseRefusal::AtTop) << "bought once per chapter";
  EXPECT_EQ(DatasManager::PlayerGems(), price.amount);

  // The state is saved before the restart, and a newly made TavernExpansion has to find both the
  // flag and the untouched gems.
  manager->SaveBeanEntity();
  Restart();
  TavernExpansion again(Tavern);
  EXPECT_TRUE(again.Expanded());
  EXPECT_EQ(RunPurchase(again), PurchaseRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGems(), price.amount);
}

// All three balances are huge, so Unpriced comes from the row alone: once with a currency that
// cannot be charged, once with no price at all.
TEST_F(FacilityPurchasesTest, ARowWithoutAPayableCurrencySellsNothing) {
  UnlockCounters(1305);
  Balances(1e9, 1e9, 1e9);
  for (auto& b : Builders().AllBuilders)
    if (b.Group == Tavern) b.ExpandCost = "4,300";
  TavernExpansion expand(Tavern);
  EXPECT_EQ(RunPurchase(expand), PurchaseRefusal::Unpriced);
  for (auto& b : Builders().AllBuilders)
    if (b.Group == Tavern) b.ExpandCost = "";
  // A new object is made after the row has changed, so nothing kept from the previous row can
  // influence the answer.
  EXPECT_EQ(TavernExpansion(Tavern).Validate(), PurchaseRefusal::Unpriced);
  EXPECT_EQ(DatasManager::PlayerGems(), 1e9);
  EXPECT_FALSE(Chapter().GetPlayerTavernBagExpand());
}

// ---- seats and service time, on the shipped rows of a dormitory and a dining hall

TEST_F(FacilityPurchasesTest, SeatsSellInOrderEachForItsPriceUpToTheTable) {
  for (int b : {Dorm, Hall}) {
    SCOPED_TRACE("building " + std::to_string(b));
    SeatPurchase buy(b);
    ASSERT_GE(buy.Seats(), 1);
    // Guarantees that the loop below runs at least once; a building with all its seats would pass
    // without testing a sale.
    ASSERT_GT(buy.SeatCount(), buy.Seats());
    // A sale that fails ends the test through its ASSERT; otherwise the seat count would stand
    // still and the loop would never finish.
    while (buy.Seats() < buy.SeatCount()) {
      // Costs and awards are looked up by the number of the seat being bought, one above those
      // owned: with 1 seat, the entry for seat 2.
      const int seat = buy.Seats() + 1;
      const double price = buy.NextPrice().amount;
      ASSERT_GT(price, 0);
      EXPECT_EQ(price, Builders().FuncBuilderSeatCost(b, seat));
      // One gold short must change nothing, then the exact price must leave zero.
      Balances(price - 1, 0);
      EXPECT_EQ(RunPurchase(buy), PurchaseRefusal::Gold);
      EXPECT_EQ(buy.Seats(), seat - 1);
      EXPECT_EQ(DatasManager::PlayerGold(), price - 1);
      Balances(price, 0);
      ASSERT_EQ(RunPurchase(buy), PurchaseRefusal::None);
      EXPECT_EQ(buy.Seats(), seat);
      EXPECT_EQ(DatasManager::PlayerGold(), 0);
      // Honor was set to 0 just before, so the whole balance is this seat's award.
      EXPECT_EQ(DatasManager::PlayerHonor(), Builders().FuncBuilderSeatHonorAward(b, seat));
    }
    Balances(1e9, 0);
    EXPECT_EQ(RunPurchase(buy), PurchaseRefusal::AtTop);
    EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
  }
}

TEST_F(FacilityPurchasesTest, BoughtSeatsAndLevelsSurviveARestartAndAreNotChargedAgain) {
  Balances(1e6, 0);
  // A seat in one building and a service level in another, so the two saved values cannot be
  // mistaken for each other.
  SeatPurchase seat(Dorm);
  ServiceTimeUpgrade time(Hall);
  ASSERT_EQ(RunPurchase(seat), PurchaseRefusal::None);
  ASSERT_EQ(RunPurchase(time), PurchaseRefusal::None);
  // Read after both purchases, so a second charge on loading would show as a lower balance.
  const double gold = DatasManager::PlayerGold();
  const int seats = seat.Seats(), level = time.Level();
  manager->SaveBeanEntity();
  Restart();
  EXPECT_EQ(SeatPurchase(Dorm).Seats(), seats);
  EXPECT_EQ(ServiceTimeUpgrade(Hall).Level(), level);
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
}

TEST_F(FacilityPurchasesTest, ServiceTimeLevelsShortenTheServiceUpToTheStagesTop) {
  Chapter().SetFacilityLevel(1101, 1);
  Chapter().SetHasSeatNumber(Dorm, 2);
  const double income = FacilityIncome(Dorm);
  // With no income the gain would be zero whatever the service time, and the check below would
  // prove nothing.
  ASSERT_GT(income, 0);
  ServiceTimeUpgrade buy(Dorm);
  ASSERT_EQ(buy.Level(), 1);
  // Kept because the purchase replaces it, and the gain is the difference between the old and new
  // rates.
  const double t1 = buy.ServiceSeconds();
  const double price = buy.NextPrice().amount;
  Balances(price - 1, 0);
  EXPECT_EQ(RunPurchase(buy), PurchaseRefusal::Gold);
  Balances(price, 0);
  ASSERT_EQ(RunPurchase(buy), PurchaseRefusal::None);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(buy.Level(), 2);
  EXPECT_LT(buy.ServiceSeconds(), t1);
  // Income per service, times two seats, times the extra services a minute. Going from 30 to 20
  // seconds, say, gives 3 - 2 = 1 more service, so the gain would be income * 2.
  EXPECT_DOUBLE_EQ(buy.Gain(), income * 2 * (60 / buy.ServiceSeconds() - 60 / t1));
  EXPECT_EQ(buy.ChangedGroup(), 0) << "a faster service is not listed";

  // The award of a level comes on reaching it: "5,1" grants 1 honor at level 5.
  Chapter().SetLearnTimeLv(Dorm, 4);
  // Honor starts at 0 and the purchase goes from level 4 to 5, so the balance afterwards is the
  // award itself.
  Balances(1e9, 0);
  ASSERT_EQ(RunPurchase(buy), PurchaseRefusal::None);
  EXPECT_EQ(DatasManager::PlayerHonor(), 1);

  Chapter().SetLearnTimeLv(Dorm, buy.TopLevel());
  Balances(1e9, 0);
  EXPECT_EQ(RunPurchase(buy), PurchaseRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
}

}  // namespace
