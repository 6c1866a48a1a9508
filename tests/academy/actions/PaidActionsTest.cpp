/*
 * Tests a classroom's paid actions against the shipped tables: its level, seats, service time,
 * teacher and special skill. A test first sets the chapter and the balances, then makes an action
 * and asks it to Validate, which may only answer, or to Apply, which charges, stores and notifies.
 * Refusals are checked by comparing a snapshot taken before with one taken after, successes by the
 * exact balance left and the events recorded. The chapter, the balances and the teacher list are
 * shared by the whole process, so the order of setup, action and check matters.
 */
#include "academy/actions/PaidActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "academy/staff/TeacherMgr.h"
#include "core/services/HudServices.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "engine/kernel/Log.h"
#include "tests/academy/AcademyFixture.h"

namespace {

// Keeps the tips in the order they come, so a test can check both which were shown and how many.
struct FakeTips : IShortageTips {
  std::vector<InfoIconEnum> shown;
  void ShowShortage(InfoIconEnum kind) override { shown.push_back(kind); }
};

// Classroom 5 and its teacher 1 of the shipped chapter.
constexpr int kRoom = 5;
constexpr int kTeacher = 1;

// Starts each test with the classroom built, an empty teacher list and a tip recorder in place.
class PaidActionsTest : public AcademyFixture {
 protected:
  PaidActionsTest() {
    HudServices::InstallShortageTips(&tips);
    Chapter().SetBuilderHasBuilded(kRoom, true);
    // The list is static and outlives a test. A room left in it by an earlier test would spoil the
    // check that hiring lists the room once.
    TeacherMgr::TeacherGroups.clear();
  }
  // The recorder is a member, destroyed after this body has run, so the service must let go of its
  // address here.
  ~PaidActionsTest() override {
    HudServices::InstallShortageTips(nullptr);
    TeacherMgr::TeacherGroups.clear();
  }

  // Expected prices and limits are read from the same loaded tables that the actions use, so few
  // of them are written out in the tests.
  static const DataBuilder& Builder() { return *DatasManager::GetUserData<DataBuilder>(); }
  static const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }

  // What a refused action must leave alone.
  struct Snapshot {
    double gold, gems, honor;
    int level, seats, time, teacher;
    bool special;
    // The default comparison covers each field, so a field added to the struct is compared too,
    // provided Take fills it.
    bool operator==(const Snapshot&) const = default;
  };
  // The values are matched to the fields by position. Several share a type, so a swapped pair
  // would still compile.
  Snapshot Take() {
    return {DatasManager::PlayerGold(),          DatasManager::PlayerGems(),
            DatasManager::PlayerHonor(),         Chapter().GetBuilderLevel(kRoom),
            Chapter().GetHasSeatNumber(kRoom),   Chapter().GetLearnTimeLv(kRoom),
            Chapter().GetTeacherLevel(kTeacher), Chapter().GetBuildSpecialSkillUnLock(kRoom)};
  }

  FakeTips tips;
};

using MakeAction = std::function<std::unique_ptr<PaidAction>()>;

// Returns a maker and not an action, so that the action is constructed only after its case has set
// up the chapter. The arguments are captured by copy and outlive this call.
template <class A, class... Args>
MakeAction Make(Args... args) {
  return [=] { return std::make_unique<A>(args...); };
}

TEST_F(PaidActionsTest, ValidateSaysWhyNotAndChangesNothing) {
  // One refusal: what to change from the common starting state, which action to make then, and the
  // answer expected.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    MakeAction make;
    UpgradeRefusal want;
  };
  // A function returning a function: the level is fixed while the table is being built, but stored
  // in the chapter only when the case runs.
  auto level = [](int lv) { return [lv] { Chapter().SetBuilderLevel(kRoom, lv); }; };
  const Case cases[] = {
      {"level short of gold", level(4), Make<LevelUpAction>(kRoom), UpgradeRefusal::Gold},
      {"level at the top", level(Builder().BuilderMaxLv(kRoom)), Make<LevelUpAction>(kRoom), UpgradeRefusal::AtTop},
      {"seat short of gold", [] { Chapter().SetHasSeatNumber(kRoom, 1); }, Make<AddSeatAction>(kRoom),
       UpgradeRefusal::Gold},
      {"every seat bought", [] { Chapter().SetHasSeatNumber(kRoom, Builder().FuncBuilderSeatNumber(kRoom)); },
       Make<AddSeatAction>(kRoom), UpgradeRefusal::AtTop},
      {"service time short of gold", [] { Chapter().SetLearnTimeLv(kRoom, 0); }, Make<ServiceTimeAction>(kRoom),
       UpgradeRefusal::Gold},
      {"teacher tab hire short of gold", [] {}, Make<ClassTeacherAction>(kRoom), UpgradeRefusal::Gold},
      {"teacher at the top",
       [] { Chapter().SetTeacherLevel(kTeacher, int(Teachers().GetTheachers(kTeacher).size()) - 1); },
       Make<ClassTeacherAction>(kRoom), UpgradeRefusal::AtTop},
      {"special skill short of gems", [] {}, Make<SpecialSkillAction>(kRoom), UpgradeRefusal::Gems},
      {"special skill owned", [] { Chapter().SetBuildSpecialSkillUnLock(kRoom, true); },
       Make<SpecialSkillAction>(kRoom), UpgradeRefusal::AtTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass starts again from the same state, because the case before has altered it. Gold and
    // gems are zero and honor is ample, so any shortage is one of money.
    DatasManager::SetPlayerGold(0);
    DatasManager::SetPlayerGems(0);
    DatasManager::SetPlayerHonor(1e9);
    Chapter().SetBuilderLevel(kRoom, 4);
    Chapter().SetHasSeatNumber(kRoom, 1);
    Chapter().SetLearnTimeLv(kRoom, 0);
    Chapter().SetTeacherLevel(kTeacher, 0);
    Chapter().SetBuildSpecialSkillUnLock(kRoom, false);
    // Must come after the resets above, which would otherwise overwrite what the case sets.
    c.arrange();
    guide.events.clear();
    host.clear();
    // Taken after the setup, so that any difference can come only from making the action or
    // validating it.
    const Snapshot before = Take();
    const auto action = c.make();
    EXPECT_EQ(action->Validate(), c.want);
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(guide.events.empty()) << "Validate tells nobody";
    // The tips are not cleared between cases, so this covers the earlier passes as well.
    EXPECT_TRUE(tips.shown.empty());
    EXPECT_TRUE(host.calls("Event_levelup").empty());
  }
}

TEST_F(PaidActionsTest, HonorIsCheckedBeforeThePrice) {
  Chapter().SetBuilderLevel(kRoom, 9);
  const double need = Builder().FuncBuilderNeedHonor(kRoom, 9);
  ASSERT_GT(need, 0) << "the fixture needs a level that asks for honor";
  DatasManager::SetPlayerGold(0);
  // Short of both gold and honor, the action must name honor. One more point of honor meets the
  // need exactly, and only then does the missing gold come up.
  DatasManager::SetPlayerHonor(need - 1);
  EXPECT_EQ(LevelUpAction(kRoom).Validate(), UpgradeRefusal::Honor);
  DatasManager::SetPlayerHonor(need);
  EXPECT_EQ(LevelUpAction(kRoom).Validate(), UpgradeRefusal::Gold);
}

TEST_F(PaidActionsTest, ARefusedApplyTellsTheGuideAndTheShortageOnly) {
  DatasManager::SetPlayerGold(0);
  DatasManager::SetPlayerHonor(1e9);
  Chapter().SetBuilderLevel(kRoom, 4);
  int hooks = 0;
  // All three hooks raise one counter, so zero proves that none of them ran.
  PurchaseHooks ui{[&] { ++hooks; }, [&] { ++hooks; }, [&] { ++hooks; }};
  const Snapshot before = Take();
  EXPECT_EQ(LevelUpAction(kRoom).Apply(ui), UpgradeRefusal::Gold);
  EXPECT_EQ(Take(), before);
  EXPECT_EQ((std::vector<std::string>{"ClickUpgrade"}), guide.events);
  EXPECT_EQ((std::vector<InfoIconEnum>{InfoIconEnum::COINS}), tips.shown);
  EXPECT_EQ(hooks, 0);

  // At the top only the guide hears the click: no tip, no hook.
  guide.events.clear();
  tips.shown.clear();
  // Gold is still 0 here, so AtTop must be answered ahead of the shortage.
  Chapter().SetHasSeatNumber(kRoom, Builder().FuncBuilderSeatNumber(kRoom));
  EXPECT_EQ(AddSeatAction(kRoom).Apply(ui), UpgradeRefusal::AtTop);
  EXPECT_EQ((std::vector<std::string>{"ClickUpgradeSeat"}), guide.events);
  EXPECT_TRUE(tips.shown.empty());
  EXPECT_EQ(hooks, 0);
}

TEST_F(PaidActionsTest, ALevelUpPaysStoresRevealsTheSkillItReachesAndRunsTheHooksLast) {
  // Skill 1 opens at level 5.
  Chapter().SetBuilderLevel(kRoom, 4);
  Chapter().SetBuildSkillUnLockNum(kRoom, 0);
  // The cost is looked up by the level being left, 4. Exactly that much gold is handed out, so a
  // correct charge leaves zero.
  const double cost = Builder().FuncBuilderLvUpCost(kRoom, 4);
  DatasManager::SetPlayerGold(cost);
  DatasManager::SetPlayerHonor(1e6);
  const LevelUpAction action(kRoom);
  // The action already knows which skill it will open, but must not store it before Apply.
  EXPECT_EQ(action.Reveals(), 1);
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(kRoom), 0) << "made, not yet applied";
  std::vector<std::string> steps;
  // The first hook writes down the level it finds. Reading 5 and not 4 shows that the level was
  // stored before the hooks ran.
  PurchaseHooks ui{[&] { steps.push_back("list lv=" + std::to_string(Chapter().GetBuilderLevel(kRoom))); },
                   [&] { steps.push_back("refresh"); }, [&] { steps.push_back("float"); }};
  EXPECT_EQ(action.Apply(ui), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetBuilderLevel(kRoom), 5);
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(kRoom), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ((std::vector<std::string>{"list lv=5", "refresh", "float"}), steps);
  EXPECT_EQ(host.count("Event_coin_use"), 1u);
  EXPECT_EQ(host.count("Event_levelup"), 1u);

  // The next level reaches no new skill and leaves the count alone.
  DatasManager::SetPlayerGold(1e12);
  // Made at level 5, after the first purchase, so its answer concerns the step to level 6.
  const LevelUpAction next(kRoom);
  EXPECT_EQ(next.Reveals(), 0);
  EXPECT_EQ(next.Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetBuilderLevel(kRoom), 6);
  EXPECT_EQ(Chapter().GetBuildSkillUnLockNum(kRoom), 1);
}

// Both actions run without hooks, and one balance pays for the two.
TEST_F(PaidActionsTest, SeatAndServiceTimeEachStoreTheirNextStep) {
  DatasManager::SetPlayerGold(1e12);
  Chapter().SetHasSeatNumber(kRoom, 1);
  Chapter().SetLearnTimeLv(kRoom, 0);
  EXPECT_EQ(AddSeatAction(kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetHasSeatNumber(kRoom), 2);
  EXPECT_EQ(ServiceTimeAction(kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetLearnTimeLv(kRoom), 1);
  // The tables are indexed differently: a seat's cost by the seat being bought, 2, and a service
  // level's cost by the level being left, 0.
  EXPECT_EQ(DatasManager::PlayerGold(),
            1e12 - Builder().FuncBuilderSeatCost(kRoom, 2) - Builder().FuncBuilderUsingTimeCost(kRoom, 0));
  EXPECT_EQ(host.count("Event_coin_use"), 2u);
}

TEST_F(PaidActionsTest, TheTeacherTabHiresInGoldThenRaisesInGemsAndListsTheRoomOnce) {
  // Teacher 1 hires for 300 gold; its next level costs 20 gems.
  DatasManager::SetPlayerGold(300);
  DatasManager::SetPlayerGems(20);
  // Both balances are exact, so charging the wrong currency would leave something over. The second
  // action is made anew, finds the teacher at level 1 and charges gems.
  EXPECT_EQ(ClassTeacherAction(kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ((std::vector<int>{kRoom}), TeacherMgr::TeacherGroups);
  EXPECT_EQ(ClassTeacherAction(kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), 2);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  // The raise must not add the room a second time; the list still holds one entry.
  EXPECT_EQ((std::vector<int>{kRoom}), TeacherMgr::TeacherGroups);
  EXPECT_EQ(host.count("Event_gem_use"), 1u);
  EXPECT_EQ((std::vector<std::string>{"Click", "Click"}), guide.events);
}

TEST_F(PaidActionsTest, TheOfficeHireIsClosedUntilItsRoomStandsAndFreeInTheGuide) {
  // The building this teacher depends on comes from the table, and it is the one opened, closed
  // and levelled below.
  const int need = Teachers().GetNeedBuildUnlock(kTeacher);
  // Gold and honor are ample, so Closed can come only from the unbuilt room.
  DatasManager::SetPlayerGold(1e6);
  DatasManager::SetPlayerHonor(1e6);
  Chapter().SetBuilderHasBuilded(need, false);
  EXPECT_EQ(HireTeacherAction(kTeacher).Validate(), UpgradeRefusal::Closed);
  EXPECT_EQ(HireTeacherAction(kTeacher).Apply(), UpgradeRefusal::Closed);
  EXPECT_TRUE(guide.events.empty()) << "a stray tap on an unbuilt room says nothing";
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), 0);

  Chapter().SetBuilderHasBuilded(need, true);
  guide.running = true;
  EXPECT_EQ(HireTeacherAction(kTeacher).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e6) << "free while the guide runs";
  EXPECT_EQ((std::vector<std::string>{"ClickTeacher"}), guide.events);
  EXPECT_EQ(sounds.count("ui_card_play"), 1);

  // The office raise waits for the classroom's level, pays the table price and stops at the top.
  guide.running = false;
  DatasManager::SetPlayerGems(1e6);
  // The room stands at level 1 while the teacher's next level asks for more, as the line below
  // makes sure. The gems are there, so the room's level is what refuses.
  Chapter().SetBuilderLevel(need, 1);
  ASSERT_GT(Teachers().GetNeedBuildLv(kTeacher, 1), 1);
  EXPECT_EQ(RaiseTeacherAction(kTeacher, kRoom).Apply(), UpgradeRefusal::Closed);
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), 1);
  // At its highest level the room no longer holds back the raises in the loop.
  Chapter().SetBuilderLevel(need, Builder().BuilderMaxLv(need));
  // The teacher's rows include one for level 0, so the top is one less than their number. With 4
  // rows the top would be 3, and the loop, starting from the hired level 1, would raise twice.
  const int top = int(Teachers().GetTheachers(kTeacher).size()) - 1;
  for (int i = 1; i < top; ++i) EXPECT_EQ(RaiseTeacherAction(kTeacher, kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_EQ(Chapter().GetTeacherLevel(kTeacher), top);
  EXPECT_EQ(RaiseTeacherAction(kTeacher, kRoom).Validate(), UpgradeRefusal::AtTop);
}

TEST_F(PaidActionsTest, TheSpecialSkillHasItsOwnRefusalAndIsBoughtOnce) {
  // Classroom 5's special skill costs 50 gems.
  DatasManager::SetPlayerGems(49);
  {
    // The shop window is not built in this process, so the request to open it is recognised by the
    // line it logs.
    engine::Log::Capture log;
    EXPECT_EQ(SpecialSkillAction(kRoom).Apply(), UpgradeRefusal::Gems);
    EXPECT_TRUE(log.contains("window not built yet: ShopWindow")) << "the shop on its gem tab";
  }
  EXPECT_TRUE(tips.shown.empty()) << "not the shortage tip of the other purchases";
  EXPECT_FALSE(Chapter().GetBuildSpecialSkillUnLock(kRoom));

  DatasManager::SetPlayerGems(50);
  EXPECT_EQ(SpecialSkillAction(kRoom).Apply(), UpgradeRefusal::None);
  EXPECT_TRUE(Chapter().GetBuildSpecialSkillUnLock(kRoom));
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  EXPECT_EQ(host.count("Event_gem_use"), 1u);
  // The price is in hand again, so the refusal comes from the skill being owned, and the gems must
  // stay.
  DatasManager::SetPlayerGems(50);
  EXPECT_EQ(SpecialSkillAction(kRoom).Apply(), UpgradeRefusal::AtTop);
  EXPECT_EQ(DatasManager::PlayerGems(), 50);
}

}  // namespace
