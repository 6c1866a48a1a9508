/*
 * Tests the generation of adventures from table rows: which kind is chosen, how strong the enemy
 * is, and when generation must refuse. GetAdventure reads the open adventures and a remaining
 * count from a chapter, draws from the shared random stream, and adds the result to that chapter.
 * Small hand-made tables and a fake chapter keep each rule visible, and the draw test replays the
 * same seed on a second generator. The last test loads table files through the fixtures and checks
 * registration.
 */
#include "data/tables/DataAdventure.h"

#include <gtest/gtest.h>

#include <set>

#include "data/tables/CellLists.h"
#include "engine/values/Random.h"
#include "tests/data/OtherTablesFixture.h"
#include "tests/support/ThrowsMentioning.h"

namespace {

// The chapter record as the generation sees it.
class FakeChapter : public IAdventureChapter {
 public:
  explicit FakeChapter(int count) : count(count) {}
  // Null stands for a chapter without a record, which generation has to tell apart from a record
  // whose list is empty.
  const std::vector<AdventureAttr>* GetAllAdventureAttrs() const override { return hasRecord ? &open : nullptr; }
  int ChapterAdventureCount() const override { return count; }
  // Grows the list but leaves count alone, so a test can generate many adventures without running
  // into the limit.
  void AddAdventure(const AdventureAttr& a) override { open.push_back(a); }

  // Fills in only the type with meaning, because the choice of kind depends on how many adventures
  // of each type are open.
  void Open(AdventureType type, int n) {
    for (int i = 0; i < n; ++i) open.push_back(AdventureAttr{"x", 0, static_cast<int>(type), 0, 0, 0, 0, 0});
  }

  std::vector<AdventureAttr> open;
  int count;
  bool hasRecord = true;
};

// Builds a row whose reward values follow from its group, so a wrong row shows up in the result:
// group 2 gives 20 of type 0, group 1 gives 10 of type 1.
Adventure Row(int group, AdventureType type, double powerMin = 100, double powerMax = 100, std::string enemies = "1") {
  Adventure a;
  a.Group = group;
  a.Type = static_cast<int>(type);
  a.PowerMin = powerMin;
  a.PowerMax = powerMax;
  a.RewardMin = 1;
  a.RewardMax = 9;
  a.RewardGem = 3;
  a.RewardNumber = 10.0 * group;
  a.RewardType = group % 2;
  a.AdvMonsterGroup = std::move(enemies);
  // Refresh time and limit are set on group 1 alone, as the table takes both from that row for all
  // adventures.
  if (group == 1) {
    a.RefreshTime = 30;
    a.MaxLimit = 8;
  }
  return a;
}

// Rows numbered from 1 to n, with the number repeated in each text so that a lookup reveals which
// row it hit.
std::vector<AdvMonster> Enemies(int n) {
  std::vector<AdvMonster> out;
  for (int g = 1; g <= n; ++g)
    out.push_back({g, "desc" + std::to_string(g), "icon" + std::to_string(g), "scene" + std::to_string(g)});
  return out;
}

bool IsLowerHex32(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

TEST(DataAdventure, FirstAdventureIsWeakWithFixedPower) {
  DataAdventure table({Row(1, AdventureType::Weak, 50, 60), Row(2, AdventureType::Strong)}, Enemies(1));
  // k is the number already created, the limit of 8 less the chapter's count. At k = 0 the request
  // for a strong adventure is overruled, and the power is the fixed 100 although the row allows 50
  // to 60.
  FakeChapter chapter(8);  // nothing created yet: k = 0
  AdventureAttr a = table.GetAdventure(AdventureType::Strong, 123456, 3, chapter);
  EXPECT_EQ(a.AdventureType, 0);
  EXPECT_EQ(a.AdventureGroup, 1);
  EXPECT_DOUBLE_EQ(a.MonsterPower, 100) << "whatever the combat power";
  EXPECT_EQ(a.AdvMonsterGroup, 1);
  EXPECT_EQ(a.RewardType, 1);
  EXPECT_DOUBLE_EQ(a.RewardNum, 10);
  EXPECT_EQ(a.pointIndex, 3);
  EXPECT_TRUE(IsLowerHex32(a.UUID)) << a.UUID;
  ASSERT_EQ(chapter.open.size(), 1u);
  EXPECT_EQ(chapter.open[0].UUID, a.UUID) << "added to the chapter";
}

TEST(DataAdventure, KindFollowsTheOpenAdventures) {
  DataAdventure table({Row(1, AdventureType::Weak), Row(2, AdventureType::Strong)}, Enemies(1));
  struct Case {
    int strong, weak;
    AdventureType requested, expected;
  };
  // With two strong and no weak adventure open the request decides, which is tried both ways. In
  // all the other cases the state of the chapter overrules it and the opposite kind comes out.
  for (Case c :
       {Case{1, 2, AdventureType::Strong, AdventureType::Weak}, Case{1, 0, AdventureType::Strong, AdventureType::Weak},
        Case{2, 1, AdventureType::Weak, AdventureType::Strong}, Case{0, 3, AdventureType::Weak, AdventureType::Strong},
        Case{2, 0, AdventureType::Weak, AdventureType::Weak}, Case{2, 0, AdventureType::Strong, AdventureType::Strong},
        Case{0, 0, AdventureType::Strong, AdventureType::Weak}}) {
    FakeChapter chapter(8);
    chapter.Open(AdventureType::Strong, c.strong);
    chapter.Open(AdventureType::Weak, c.weak);
    AdventureAttr a = table.GetAdventure(c.requested, 1000, 1, chapter);
    EXPECT_EQ(a.AdventureType, static_cast<int>(c.expected)) << c.strong << " strong, " << c.weak << " weak open";
    EXPECT_EQ(a.AdventureGroup, c.expected == AdventureType::Weak ? 1 : 2);
  }
}

TEST(DataAdventure, PowerIsFixedForTheFirstFiveThenAShareOfCombatPower) {
  DataAdventure table({Row(1, AdventureType::Weak, 150, 150)}, Enemies(1));  // p is always 150
  struct Case {
    int count;
    double power;
  };
  // With the limit at 8, count 7 means one was created and gives the second fixed power, 200.
  // Count 3 means five were created, the fixed list is used up, and the power becomes 150 / 100 *
  // 2000 = 3000.
  for (Case c : {Case{8, 100}, Case{7, 200}, Case{6, 400}, Case{5, 600}, Case{4, 800}, Case{3, 3000}, Case{0, 3000}}) {
    FakeChapter chapter(c.count);
    EXPECT_DOUBLE_EQ(table.GetAdventure(AdventureType::Weak, 2000, 1, chapter).MonsterPower, c.power)
        << "count " << c.count;
  }
}

TEST(DataAdventure, DrawsRowEnemyPowerThenIdFromTheSharedStream) {
  // The enemy lists differ in order and length, so drawing the enemy from the wrong row would give
  // another id for some seeds.
  std::vector<Adventure> rows{Row(1, AdventureType::Weak, 80, 120, "1;2;3"), Row(2, AdventureType::Strong),
                              Row(3, AdventureType::Weak, 80, 120, "3;2;1"), Row(4, AdventureType::Weak, 80, 120, "2")};
  DataAdventure table(rows, Enemies(3));
  for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
    engine::Random::shared().setSeed(seed);
    FakeChapter chapter(0);  // k = 8: the drawn share counts
    AdventureAttr a = table.GetAdventure(AdventureType::Weak, 1000, 2, chapter);

    // A second generator with the same seed repeats the draws in the expected order: row, enemy,
    // power, id. One extra draw or a swapped pair would shift everything after it.
    engine::Random expect(seed);
    // Positions of the weak rows in the table. The draw is made among these three and not over all
    // four rows, so the strong one is never hit and rejected.
    const int weakRows[] = {0, 2, 3};
    const Adventure& row = rows[std::size_t(weakRows[expect.range(0, 3)])];
    auto ids = CellLists::Split(row.AdvMonsterGroup);
    int enemy = std::stoi(std::string(ids[std::size_t(expect.range(0, int(ids.size())))]));
    double p = expect.range(80, 120);
    std::string id = expect.guid();

    EXPECT_EQ(a.AdventureGroup, row.Group) << "seed " << seed;
    EXPECT_EQ(a.AdvMonsterGroup, enemy) << "seed " << seed;
    EXPECT_DOUBLE_EQ(a.MonsterPower, p / 100 * 1000) << "seed " << seed;
    EXPECT_EQ(a.UUID, id) << "seed " << seed;
  }
}

TEST(DataAdventure, PowerPercentIsAWholeNumberFromTruncatedBounds) {
  // Both bounds lose their fraction, giving 80 and 120, and the upper one is excluded: 80 to 119,
  // which is 40 values.
  DataAdventure table({Row(1, AdventureType::Weak, 80.9, 120.5)}, Enemies(1));
  engine::Random::shared().setSeed(7);
  std::set<double> seen;
  // With 4000 draws over 40 values each is expected about 100 times, and the fixed seed makes the
  // outcome repeatable.
  for (int i = 0; i < 4000; ++i) {
    double p = table.GetAdventurePower(1);
    ASSERT_GE(p, 80);
    ASSERT_LE(p, 119);
    ASSERT_EQ(p, double(int(p)));
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 40u) << "every whole number from 80 to 119";
  DataAdventure flat({Row(1, AdventureType::Weak, 70, 70)}, Enemies(1));
  EXPECT_DOUBLE_EQ(flat.GetAdventurePower(1), 70) << "equal bounds give that bound";
}

TEST(DataAdventure, GeneratedIdsAreUnique) {
  // Both kinds of row are needed, since the adventures added along the way change which kind comes
  // next.
  DataAdventure table({Row(1, AdventureType::Weak), Row(2, AdventureType::Strong)}, Enemies(1));
  FakeChapter chapter(8);
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) ids.insert(table.GetAdventure(AdventureType::Weak, 100, 1, chapter).UUID);
  EXPECT_EQ(ids.size(), 200u);
}

TEST(DataAdventure, GenerationFailsWithoutAddingAndNeverSearchesForever) {
  FakeChapter chapter(8);
  // One open weak adventure calls for a strong one, and the table has none. Generation must report
  // that instead of drawing until a match turns up.
  chapter.Open(AdventureType::Weak, 1);  // asks for a strong one
  DataAdventure onlyWeak({Row(1, AdventureType::Weak)}, Enemies(1));
  EXPECT_THROW(onlyWeak.GetAdventure(AdventureType::Weak, 100, 1, chapter), DataError);
  DataAdventure empty({}, Enemies(1));
  FakeChapter fresh(8);
  EXPECT_THROW(empty.GetAdventure(AdventureType::Weak, 100, 1, fresh), DataError) << "an empty table";
  // Text that is no number and an empty list both fail as bad table data, before anything is
  // added.
  EXPECT_THROW(DataAdventure({Row(1, AdventureType::Weak, 100, 100, "x")}, Enemies(1))
                   .GetAdventure(AdventureType::Weak, 100, 1, fresh),
               DataError);
  EXPECT_THROW(DataAdventure({Row(1, AdventureType::Weak, 100, 100, "")}, Enemies(1))
                   .GetAdventure(AdventureType::Weak, 100, 1, fresh),
               DataError);
  // Here the id is well formed but has no AdvMonster row, so the error is that of the row lookup
  // and not a DataError.
  EXPECT_THROW(DataAdventure({Row(1, AdventureType::Weak, 100, 100, "7")}, Enemies(1))
                   .GetAdventure(AdventureType::Weak, 100, 1, fresh),
               std::invalid_argument)
      << "an enemy id without its row";
  // Count 9 gives k = 8 - 9 = -1, which would index before the start of the fixed powers.
  FakeChapter over(9);  // one more created than MaxLimit 8 allows
  EXPECT_THROW(onlyWeak.GetAdventure(AdventureType::Weak, 100, 1, over), DataError);
  FakeChapter none(8);
  none.hasRecord = false;
  EXPECT_THROW(onlyWeak.GetAdventure(AdventureType::Weak, 100, 1, none), NullReferenceException);
  // The chapters still hold what they had before the failures, so an adventure is added only after
  // every step that can throw.
  EXPECT_EQ(chapter.open.size(), 1u);
  EXPECT_TRUE(fresh.open.empty());
  EXPECT_TRUE(over.open.empty());
}

TEST(DataAdventure, RowLookupsAndTheirErrors) {
  DataAdventure table({Row(1, AdventureType::Weak), Row(2, AdventureType::Strong, 90, 130)}, Enemies(2));
  EXPECT_EQ(table.GetAdventureRefreshTime(), 30);
  EXPECT_EQ(table.GetAdventureRefreshMaxLimit(), 8);
  // Row keys may be given as text, floating point or integer; "2", 2.0 and 2 all reach the same
  // row.
  EXPECT_DOUBLE_EQ(table.GetAdventurePowerMin("2"), 90);
  EXPECT_DOUBLE_EQ(table.GetAdventurePowerMax(2.0), 130);
  EXPECT_DOUBLE_EQ(table.GetAdventureRewardMin(2), 1);
  EXPECT_DOUBLE_EQ(table.GetAdventureRewardMax(2), 9);
  EXPECT_DOUBLE_EQ(table.GetAdventureRewardGem(2), 3);
  EXPECT_DOUBLE_EQ(table.GetAdventureRewardNumber(2), 20);
  EXPECT_EQ(table.GetAdventureRewardType(1), 1);
  EXPECT_EQ(table.GetAdventureType(2), 1);
  // Type and amount of the reward as a pair, for row 2: 2 % 2 = 0 and 10 * 2 = 20.
  EXPECT_EQ(table.GetAdventureReward(2), (std::pair<int, double>{0, 20}));
  EXPECT_EQ(table.GetAdventureMonsterDesc(2), "desc2");
  EXPECT_EQ(table.GetAdventureMonsterIcon("1"), "icon1");
  EXPECT_EQ(table.GetAdventureMonsterSceneRes(1), "scene1");
  EXPECT_EQ(table.GetAdventureMonsterGroup(1), 1);
  // The message names the missing key and the table file, which tells a missing adventure from a
  // missing enemy.
  EXPECT_THAT([&] { table.GetAdventure(99); },
              testing::ThrowsMessage<std::invalid_argument>("99 has not found in Adventure.json"));
  EXPECT_THAT([&] { table.GetAdventureMonsterIcon(42); },
              testing::ThrowsMessage<std::invalid_argument>("42 has not found in AdvMonster.json"));
  // Other rows do not help here: refresh time and limit come from group 1 and fail without it.
  DataAdventure noRowOne({Row(2, AdventureType::Strong)}, {});
  EXPECT_THROW(noRowOne.GetAdventureRefreshTime(), std::invalid_argument);
  EXPECT_THROW(noRowOne.GetAdventureRewardMax(5), std::invalid_argument);
}

TEST(DataAdventure, LoadsTheChapterFilesAndRegisters) {
  otherdata::UseFixtures();
  {
    DataAdventure table(1);
    EXPECT_EQ(FindDataTable<DataAdventure>(), &table);
    EXPECT_EQ(table.GetAdventureRefreshMaxLimit(), 8);
    EXPECT_EQ(table.GetAdventureMonsterSceneRes(1), "advScene_1");
    EXPECT_EQ(table._preAdventurePower, (std::array<int, 5>{100, 200, 400, 600, 800}));
  }
  // Cleared by hand so that the null lookup below speaks for the default constructor alone: it
  // sets the fixed powers but does not register the table.
  DataTableRegistry().erase(DataAdventure::ClassName);
  DataAdventure empty;
  EXPECT_EQ(empty._preAdventurePower, (std::array<int, 5>{100, 200, 400, 600, 800}));
  EXPECT_EQ(FindDataTable<DataAdventure>(), nullptr);
  EXPECT_THROW(DataAdventure(2), NullReferenceException);
}
