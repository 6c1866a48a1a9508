/*
 * Checks the order in which training rooms may be built, what a room needs in honor and gold, and
 * the figures shown for recruiting and beds. BuildList gives the rooms in table order, and
 * BuildRoom refuses a room until those before it stand. The statistics tests reuse the same
 * fixture but shape the desk staff and the office rate through the tables, so that the expected
 * rates can be worked out by hand.
 */
#include "academy/management/BuildList.h"

#include "academy/management/AcademyStatistics.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataStaff.h"
#include "tests/academy/ManagementFixture.h"

namespace build_list_test {

class BuildListTest : public ManagementFixture {
 protected:
  static Builder& Row(int group) {
    for (auto& b : Edit<DataBuilder>().AllBuilders)
      if (b.Group == group) return b;
    throw std::logic_error("no building " + std::to_string(group));
  }
};

TEST_F(BuildListTest, TheListHoldsTheTrainingRoomsInTableOrder) {
  // The ids are not consecutive: 15 follows 8 and 18 follows 15. The chain goes by position in
  // this list, so id - 1 is not always the room before.
  EXPECT_EQ(BuildList::TrainingRooms(), (std::vector<int>{5, 6, 7, 8, 15, 18, 19, 20}));
  EXPECT_EQ(BuildList::BuiltCount(BuildList::TrainingRooms()), 1);
}

TEST_F(BuildListTest, ARoomIsBuiltOnlyAfterEveryRoomBeforeIt) {
  // More than the rooms built here need, so the refusals below come from the chain and not from
  // the price.
  DatasManager::SetPlayerGold(1e12);
  DatasManager::SetPlayerHonor(1e6);
  const auto rooms = BuildList::TrainingRooms();
  EXPECT_TRUE(BuildList::ChainOpen(6, rooms));
  EXPECT_FALSE(BuildList::ChainOpen(7, rooms));
  const double gold = DatasManager::PlayerGold();
  EXPECT_EQ(BuildRoom(7).Apply(), Refusal::NotOffered);
  EXPECT_FALSE(Chapter().GetBuilderHasBuilded(7));
  EXPECT_EQ(DatasManager::PlayerGold(), gold);
  EXPECT_EQ(BuildRoom(5).Validate(), Refusal::NotOffered);  // standing already
  EXPECT_EQ(BuildRoom(0).Validate(), Refusal::NotOffered);

  ChangedGroups changes;
  EXPECT_EQ(BuildRoom(6).Apply(&changes), Refusal::None);
  EXPECT_EQ(BuildRoom(7).Apply(&changes), Refusal::None);
  EXPECT_EQ(changes.groups, (std::vector<int>{6, 7}));  // in construction order
  EXPECT_EQ(Chapter().GetBuilderLevel(7), 1);
  EXPECT_EQ(BuildList::BuiltCount(rooms), 3);
  // Rooms 5, 6 and 7 now stand, which opens 8; room 15 still waits for 8.
  EXPECT_TRUE(BuildList::ChainOpen(8, rooms));
  EXPECT_FALSE(BuildList::ChainOpen(15, rooms));
}

TEST_F(BuildListTest, HonorComesBeforeTheGoldAndExactAmountsSuffice) {
  Row(6).BuildCost = 500;
  Row(6).NeedPoint = 100;
  struct Case {
    double gold, honor;
    Refusal why;
  };
  // With both short, 499 gold and 99 honor, the answer is Honor, which fixes the order of the
  // checks. The successful row must stay last: once room 6 stands, a further row would get
  // NotOffered.
  for (Case c : {Case{500, 99, Refusal::Honor}, Case{499, 99, Refusal::Honor}, Case{499, 100, Refusal::Gold},
                 Case{500, 100, Refusal::None}}) {
    SCOPED_TRACE(testing::Message() << c.gold << " " << c.honor);
    DatasManager::SetPlayerGold(c.gold);
    DatasManager::SetPlayerHonor(c.honor);
    // Empties the call log so that each row counts its own spending report only.
    host.clear();
    EXPECT_EQ(BuildRoom(6).Apply(), c.why);
    EXPECT_EQ(Chapter().GetBuilderHasBuilded(6), c.why == Refusal::None);
    EXPECT_EQ(DatasManager::PlayerGold(), c.why == Refusal::None ? 0 : c.gold);
    EXPECT_EQ(host.count("Event_coin_use"), c.why == Refusal::None ? 1u : 0u);
  }
  EXPECT_EQ(Tail(host.calls("Event_coin_use"), 3), "\"room_build\",500.0,\"6\"");
}

TEST_F(BuildListTest, ARestartKeepsTheRoomAndChargesNothingAgain) {
  Row(6).BuildCost = 500;
  DatasManager::SetPlayerGold(800);
  ASSERT_EQ(BuildRoom(6).Apply(), Refusal::None);
  SaveAndRestart();
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(DatasManager::PlayerGold(), 300);
  EXPECT_EQ(BuildRoom(6).Validate(), Refusal::NotOffered);
}

class StatisticsTest : public BuildListTest {
 protected:
  // The registration desk's staff at `seconds` per customer on their first level; a desk given 0 stays idle.
  void Desks(std::vector<double> seconds) {
    // Each slot is resolved to its staff group, and that group's table row gets the time. With the
    // addition at 0, the time is just the seconds passed in.
    auto& builder = Edit<DataBuilder>();
    for (int slot = 0; slot < int(seconds.size()); ++slot) {
      const int g = builder.BaseBuilderStaffGroup(1, slot);
      for (auto& s : Edit<DataStaff>().AllDataStaffs)
        if (s.Group == g) {
          s.UsingTime = seconds[std::size_t(slot)];
          s.UsingTimeAddtion = 0;
        }
      Chapter().SetStaffDoJob(1, g, seconds[std::size_t(slot)] > 0);
    }
  }
  // Writes the same rate into all three entries, for example 12 as "12.000000,0" three times, so
  // the rate is the same whichever of them is read.
  static void OfficeRate(double rate) {
    Edit<DataPublicity>().Publicitys.front().Addation =
        std::to_string(rate) + ",0;" + std::to_string(rate) + ",0;" + std::to_string(rate) + ",0";
  }
};

TEST_F(StatisticsTest, TheRecruitingRateIsWhatTheDeskCanServe) {
  struct Case {
    double office;
    std::vector<double> desks;
    int deskRate;
    double shown;
  };
  // Desks at 10, 15 and 20 seconds serve 6 + 4 + 3 = 13 customers per minute. An office rate of 12
  // is below that and is shown as it is; 15 is cut to 13. One desk at 60 / 7.9 seconds serves 7.9,
  // which is rounded down to 7.
  for (const Case& c : {Case{12, {10, 15, 20}, 13, 12}, Case{15, {10, 15, 20}, 13, 13},
                        Case{15, {60 / 7.9, 0, 0}, 7, 7}, Case{13, {10, 15, 20}, 13, 13}}) {
    SCOPED_TRACE(c.office);
    OfficeRate(c.office);
    Desks(c.desks);
    EXPECT_EQ(AcademyStatistics::OfficeRate(), c.office);
    EXPECT_EQ(AcademyStatistics::DeskRate(), c.deskRate);
    EXPECT_EQ(AcademyStatistics::RecruitRate(), c.shown);
  }
}

TEST_F(StatisticsTest, BedsCountOnlyBuiltDormitories) {
  EXPECT_EQ(AcademyStatistics::DormitoryBeds(), 0);
  Chapter().SetBuilderHasBuilded(11, true);
  Chapter().SetHasSeatNumber(11, 4);
  Chapter().SetHasSeatNumber(14, 6);  // not built
  // Dormitory 14 has 6 seats on record but is not built, so the sum is 4 and not 10.
  EXPECT_EQ(AcademyStatistics::DormitoryBeds(), 4);
  EXPECT_GT(AcademyStatistics::IncomePerMinute(), 0);
}

}  // namespace build_list_test
