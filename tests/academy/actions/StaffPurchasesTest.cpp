// The staff desks of the registration desk (1), a check-in desk (2) and the dressing room (3) on chapter 1's rows:
// hiring in slot order, raising levels, and the customers per minute the recruitment office reads.
#include "academy/actions/StaffPurchases.h"

#include <gtest/gtest.h>

#include "academy/scene/SceneWindows.h"
#include "bridge/AdjustTokens.h"
#include "engine/kernel/GameObject.h"
#include "tests/academy/actions/PurchaseFixture.h"
#include "tests/support/StartAcademyGame.h"

namespace {

constexpr int Lobby = StaffSlot::Registration, CheckIn = 2, Dressing = StaffSlot::DressingRoom;

// The tests run purchases against the chapter's own records and then check what is left behind:
// gold, slot count, staff level, sounds and the calls the host recorded. The constructor gives the
// two token names recognisable values, so a test can tell which desk sent one.
class StaffPurchasesTest : public PurchaseFixture {
 protected:
  StaffPurchasesTest() {
    AdjustTokens::Set("Adjust_unlock3maids_act", "maids3");
    AdjustTokens::Set("Adjust_unlock3dressing_act", "dress3");
  }
  // Tokens are set through static calls, so they outlive the fixture object. Without this clear,
  // the values would still be there for whichever test runs next.
  ~StaffPurchasesTest() override { AdjustTokens::Clear(); }

  // Hires with exactly the price and honor asked.
  PurchaseRefusal HireExactly(int build, int slot) {
    StaffHire hire(build, slot);
    // The balances come from the hire itself, so a successful hire leaves exactly 0 gold. Callers
    // use that to prove that the full price was taken and nothing more.
    Balances(hire.HirePrice().amount, hire.HireHonorNeed());
    return RunPurchase(hire);
  }
  std::vector<std::string> Tokens() const {
    std::vector<std::string> out;
    // A recorded argument keeps its quotation marks, which is why the expected values are raw
    // strings with quotes inside them.
    for (const auto& call : host.calls("OnEvent")) out.push_back(Tail(call, 1));
    return out;
  }
};

TEST_F(StaffPurchasesTest, SlotsAreHiredInOrderForTheirPriceAndHonor) {
  // All three hires are made before anything is bought, and the second is used again after it
  // succeeds. A hire therefore has to answer from the chapter's current state, not from what was
  // true when it was constructed.
  StaffHire third(Lobby, 2), second(Lobby, 1), first(Lobby, 0);
  EXPECT_EQ(first.Validate(), PurchaseRefusal::AtTop) << "slot 0 works from the start";
  // With both balances far above any price here, the refusal of the third slot can come from the
  // hiring order alone.
  Balances(1e9, 1e9);
  EXPECT_EQ(RunPurchase(third), PurchaseRefusal::Locked);
  EXPECT_EQ(StaffHire(Lobby, 3).Validate(), PurchaseRefusal::Locked) << "the desk has three slots";

  const double price = second.HirePrice().amount, need = second.HireHonorNeed();
  // Both amounts must be positive, or the "one less than needed" rows below would ask for negative
  // balances and prove nothing.
  ASSERT_GT(price, 0);
  ASSERT_GT(need, 0);
  // Each row is short by exactly one unit. In the last row both balances are short and Honor is
  // the answer, which fixes the order of the checks: honor first, then gold.
  for (auto [gold, honor, why] :
       {std::tuple{price - 1, need, PurchaseRefusal::Gold}, std::tuple{price, need - 1, PurchaseRefusal::Honor},
        std::tuple{price - 1, need - 1, PurchaseRefusal::Honor}}) {
    Balances(gold, honor);
    EXPECT_EQ(RunPurchase(second), why);
    EXPECT_EQ(DatasManager::PlayerGold(), gold);
    // The count stays at 1 after a refusal because slot 0 is already working. A successful hire of
    // slot 1 brings it to 2.
    EXPECT_EQ(Chapter().GetHasSpaceNumber(Lobby), 1);
  }

  // Job and level records are keyed by the staff group of the slot, not by the slot number, so the
  // group is looked up first.
  const int g = second.StaffGroup();
  EXPECT_FALSE(Chapter().GetStaffDoJob(Lobby, g));
  ASSERT_EQ(HireExactly(Lobby, 1), PurchaseRefusal::None);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(Chapter().GetHasSpaceNumber(Lobby), 2);
  EXPECT_TRUE(Chapter().GetStaffDoJob(Lobby, g));
  // Hiring puts the clerk to work at level 1, so no separate level purchase is needed before it
  // counts.
  EXPECT_EQ(Chapter().GetStaffLv(Lobby, g), 1);
  // A hire reports its building as the changed group. A level purchase reports 0 instead, as the
  // level test checks.
  EXPECT_EQ(second.ChangedGroup(), Lobby);
  EXPECT_EQ(sounds.played.back(), "ui_new_specs");
  // The hire emptied the balance, so it is refilled. Otherwise a shortage of gold could hide the
  // AtTop answer.
  Balances(1e9, 1e9);
  EXPECT_EQ(RunPurchase(second), PurchaseRefusal::AtTop) << "hired once";
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
  EXPECT_TRUE(Tokens().empty()) << "the second slot sends no token";
}

// The third slot of the registration desk and of the dressing room each send their token; a check-in desk none.
TEST_F(StaffPurchasesTest, TheThirdSlotSendsItsAttributionTokenOnce) {
  ASSERT_EQ(HireExactly(CheckIn, 1), PurchaseRefusal::None);
  EXPECT_TRUE(Tokens().empty());
  for (int build : {Lobby, Dressing}) {
    // Slot 1 has to be hired before slot 2, since a slot whose predecessor is empty is refused as
    // Locked.
    ASSERT_EQ(HireExactly(build, 1), PurchaseRefusal::None);
    ASSERT_EQ(HireExactly(build, 2), PurchaseRefusal::None);
    EXPECT_EQ(DatasManager::PlayerGold(), 0);
  }
  // The exact list carries three facts: the registration desk's token comes first, each token
  // appears once, and the second-slot hires inside the loop added none.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{R"("maids3")", R"("dress3")"}));
}

TEST_F(StaffPurchasesTest, ALevelCostsItsStepAndIsFreeInTheGuideOnlyAtTheDesks) {
  struct Case {
    int build;
    bool guide;
    // Whether the price is expected to be taken, as opposed to merely being required in the
    // balance.
    bool charged;
  };
  // The dressing room appears with and without the guide and is charged both times, while the
  // registration desk changes from charged to free. The registration desk runs twice, so its clerk
  // goes from level 1 to 2 and then to 3.
  for (const Case& c : {Case{Lobby, false, true}, Case{Lobby, true, false}, Case{CheckIn, true, false},
                        Case{Dressing, false, true}, Case{Dressing, true, true}}) {
    SCOPED_TRACE(std::to_string(c.build) + (c.guide ? " in the guide" : ""));
    guide.running = c.guide;
    guide.events.clear();
    StaffLevelUp up(c.build, 0);
    // The level and the price are read before the purchase, because both belong to the step about
    // to be bought and move on once it succeeds.
    const int before = up.Level();
    const double price = up.LevelPrice().amount;
    ASSERT_GT(price, 0);
    Balances(price, up.LevelHonorNeed());
    // The host keeps its calls across the cases, so the check compares with the count before this
    // purchase and not with a fixed number.
    const std::size_t paid = Calls("Event_coin_use");
    ASSERT_EQ(RunPurchase(up), PurchaseRefusal::None);
    EXPECT_EQ(up.Level(), before + 1);
    // The balance was set to exactly the price, so a charged level leaves 0 and a free one leaves
    // the price untouched.
    EXPECT_EQ(DatasManager::PlayerGold(), c.charged ? 0 : price);
    EXPECT_EQ(Calls("Event_coin_use"), paid + (c.charged ? 1 : 0));
    // Both desks report the level to the guide, even in the case where no guide is running. The
    // dressing room reports nothing in either of its cases.
    EXPECT_EQ(guide.events.size(), c.build == Dressing ? 0u : 1u);
    EXPECT_EQ(up.ChangedGroup(), 0) << "a level is not listed";
  }
  // Free in the guide, but never without the gold.
  guide.running = true;
  StaffLevelUp up(Lobby, 0);
  Balances(up.LevelPrice().amount - 1, 1e9);
  EXPECT_EQ(RunPurchase(up), PurchaseRefusal::Gold);
}

TEST_F(StaffPurchasesTest, OnlyAHiredClerkBelowTheTopLevelIsRaised) {
  Balances(1e12, 1e12);
  // Slot 1 has not been hired in this test, so there is no clerk to raise and the answer is Locked
  // despite the ample balance.
  StaffLevelUp locked(Lobby, 1);
  EXPECT_EQ(RunPurchase(locked), PurchaseRefusal::Locked);
  StaffLevelUp top(Lobby, 0);
  // The top level is written straight into the chapter, which avoids buying every step on the way
  // up.
  Chapter().SetStaffLv(Lobby, top.StaffGroup(), top.TopLevel());
  EXPECT_EQ(RunPurchase(top), PurchaseRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e12);
}

// The label's gain: a registration desk's customers at 100 gold each, a check-in desk's at its built dormitories'
// facility income.
TEST_F(StaffPurchasesTest, TheGainIsTheExtraCustomersPerMinuteAtTheirWorth) {
  // Service time becomes a rate per minute: a time of 5 gives 60 / 5 = 12 customers.
  auto perMinute = [](int g, int lv) { return 60 / Staffs().StaffServerTime(g, lv); };
  StaffLevelUp lobby(Lobby, 0);
  const int g = lobby.StaffGroup();
  Balances(1e9, 1e9);
  ASSERT_EQ(RunPurchase(lobby), PurchaseRefusal::None);
  // The gain is read after the purchase and covers the step from level 1 to 2. If the service time
  // fell from 5 to 4, the rate would go from 12 to 15 and the gain would be 3 * 100 = 300.
  EXPECT_DOUBLE_EQ(lobby.Gain(), (perMinute(g, 2) - perMinute(g, 1)) * 100);

  Chapter().SetBuilderHasBuilded(11, true);
  Chapter().SetFacilityLevel(1101, 1);
  Chapter().SetFacilityLevel(1401, 1);  // dormitory 14 is not built: not counted for a level
  // Only dormitory 11's income is taken as the expected worth. If the unbuilt dormitory 14 were
  // counted as well, the gain below would come out higher.
  const double built = Chapter().GetFacilityIncome(11);
  StaffLevelUp desk(CheckIn, 0);
  const int d = desk.StaffGroup();
  Balances(1e9, 1e9);
  ASSERT_EQ(RunPurchase(desk), PurchaseRefusal::None);
  EXPECT_DOUBLE_EQ(desk.Gain(), (perMinute(d, 2) - perMinute(d, 1)) * built);
}

TEST_F(StaffPurchasesTest, ThroughputSumsTheWorkingClerksAndTheScenesPortAnswersIt) {
  // The expected rate uses each clerk's current level, so the sum stays right for clerks at
  // different levels.
  auto perMinute = [](int build, int slot) {
    const int g = Builders().BaseBuilderStaffGroup(build, slot);
    return 60 / Staffs().StaffServerTime(g, Chapter().GetStaffLv(build, g));
  };
  // Before any hire just slot 0 contributes. Empty slots must add nothing to the sum.
  EXPECT_DOUBLE_EQ(StaffThroughput(Lobby), perMinute(Lobby, 0));
  ASSERT_EQ(HireExactly(Lobby, 1), PurchaseRefusal::None);
  EXPECT_DOUBLE_EQ(StaffThroughput(Lobby), perMinute(Lobby, 0) + perMinute(Lobby, 1));
  EXPECT_DOUBLE_EQ(StaffThroughput(Dressing), perMinute(Dressing, 0));

  auto* obj = engine::GameObject::create("SceneWindows");
  // Adding the component is what connects the two service figures to the desks; no window is
  // opened here.
  obj->addComponent<SceneWindows>();
  EXPECT_DOUBLE_EQ(FacilityServices::RegistrationRatio(), StaffThroughput(Lobby));
  EXPECT_DOUBLE_EQ(FacilityServices::DressingRoomRatio(), StaffThroughput(Dressing));
  engine::destroy(obj);
  // A frame runs between the destroy and the check. With the object gone the service answers 0 and
  // does not keep the last figure.
  runtime->step(1.0 / 60);
  EXPECT_EQ(FacilityServices::RegistrationRatio(), 0) << "uninstalled with its object";
}

// The game scene installs the figures: the recruitment office reads them with no window open.
TEST(StaffPurchasesGame, TheGameSceneAnswersTheDeskRatiosWithoutAWindow) {
  engine::Prefs::useMemory();
  RecordingHost host;
  // The runtime is held in an optional so that it can be ended in the middle of the test and the
  // figures read once more afterwards.
  std::optional<engine::Runtime> runtime;
  runtime.emplace();
  engine::Resources::setRoot(ACADEMY_SOURCE_ASSETS);
  ASSERT_TRUE(StartAcademyGame(*runtime));
  // The positive check comes first, because the comparison below would also pass if both sides
  // were 0.
  EXPECT_GT(FacilityServices::RegistrationRatio(), 0);
  EXPECT_DOUBLE_EQ(FacilityServices::RegistrationRatio(), StaffThroughput(Lobby));
  EXPECT_DOUBLE_EQ(FacilityServices::DressingRoomRatio(), StaffThroughput(Dressing));
  runtime.reset();
  // Scene extensions and change listeners are static and are not owned by the runtime object, so
  // they are cleared separately for later tests.
  GameScenes::ClearExtensions();
  ChangeNotify::Reset();
  EXPECT_EQ(FacilityServices::RegistrationRatio(), 0);
}

}  // namespace
