/*
 * Checks the solider table, in which each type has one row per star stage and the saved star level
 * decides which row is in use. Stats grow with the level inside a stage, change formula once the
 * star level reaches the row count, and take rune bonuses on hit points and damage. The helpers
 * build types with regular numbers, so expected values can be worked out by hand. Methods that
 * take a star argument are tested without saved stars; the others read them from the installed
 * Stars object.
 */
#include "data/tables/DataSolider.h"

#include <gtest/gtest.h>

#include <map>

#include "data/tables/CellLists.h"
#include "engine/kernel/Log.h"
#include "tests/data/OtherTablesFixture.h"

namespace {

// Star levels a test sets, installed for the test's life.
class Stars : public ISoliderStarLevels {
 public:
  // Installs itself in a single global slot that the destructor empties. One instance at a time is
  // the rule: a second one would replace the first and leave the slot empty when it ends.
  Stars() { SoliderStars::Install(this); }
  ~Stars() override { SoliderStars::Install(nullptr); }
  void Set(int group, int star) { stars_[group] = star; }
  int GetSoliderStarLv(int group) const override {
    auto it = stars_.find(group);
    // A group that was never set counts as star 0.
    return it == stars_.end() ? 0 : it->second;
  }

 private:
  std::map<int, int> stars_;
};

// Star stage `star` of a type with `rows` stages of ten levels; stats tell the row apart by their base.
Solider Row(int group, int star, int rows) {
  Solider s;
  s.Group = group;
  s.NameKey = "key_name" + std::to_string(group) + "_" + std::to_string(star);
  s.Describe = "key_desc" + std::to_string(group) + "_" + std::to_string(star);
  // MaxLv over the row count is then always 10, the stage length the formulas derive.
  s.MaxLv = 10 * rows;
  // Star 0 ends at level 10, star 1 at level 20 and so on.
  s.LvStage = 10 * (star + 1);
  s.LvUpStageCost = "2;" + std::to_string(100 * (star + 1));
  s.ExpStage = "10;2";
  // Bases rise by a full unit per star, far more than growth adds within a stage, so a result
  // shows which row was used.
  s.AttrHp = 1000.0 * (star + 1);
  s.AttrHpGrowthFactor = 10;
  s.AttrAtc = 100.0 * (star + 1);
  s.AttrAtcGrowthFactor = 1;
  s.AttrDef = 50.0 * (star + 1);
  s.AttrDefGrowthFactor = 0.5;
  s.LvUpScale = 2;
  s.AmplificationRatio = 3;
  s.DamageAdd = 20;
  s.DamageReduction = 10;
  // The weights are for hit points, attack and defense, in that order.
  s.PowerRatio = "0.5;2;1";
  s.CorrectionValue = 7;
  s.Icon = "icon" + std::to_string(star);
  s.HeadIcon = "head" + std::to_string(star);
  s.OrigGroup = star;
  s.Type = 4;
  s.AdvanceRateBuilder = "5;6";
  return s;
}

// Rows come out in star order, so the row for a star sits at that index within its type.
std::vector<Solider> Type(int group, int rows) {
  std::vector<Solider> out;
  for (int star = 0; star < rows; ++star) out.push_back(Row(group, star, rows));
  return out;
}

}  // namespace

TEST(DataSolider, RowInUseFollowsTheSavedStarLevel) {
  Stars stars;
  DataSolider table(Type(2, 3), {});
  struct Case {
    int star;
    std::string icon;
  };
  // Stars 3 and 5 have no row of their own among three, so they stay on the last one.
  for (Case c : {Case{0, "icon0"}, Case{1, "icon1"}, Case{2, "icon2"}, Case{3, "icon2"}, Case{5, "icon2"}}) {
    stars.Set(2, c.star);
    EXPECT_EQ(table.SoliderIcon(2), c.icon) << "star " << c.star;
  }
  stars.Set(2, 1);
  EXPECT_EQ(table.SoliderHeadIcon(2), "head1");
  EXPECT_EQ(table.SoldierOrigGroup(2), 1);
  EXPECT_EQ(table.SoliderName(2), "key_name2_0") << "names always come from the stage-0 row";
  EXPECT_EQ(table.SoliderDesc(2), "key_desc2_0");
  EXPECT_EQ(table.SoliderType(2), 4);
  EXPECT_DOUBLE_EQ(table.SoliderCorrectionValue(2), 7);
  EXPECT_EQ(table.GetSolderByStarLv(2, 7), &table.GetAllSoliders()[2]);
  // Only the upper end is held to the last row; a negative star is refused.
  EXPECT_THROW(table.GetSolderByStarLv(2, -1), std::out_of_range);
}

TEST(DataSolider, StatsStepTenLevelsPerStar) {
  Stars stars;
  DataSolider table(Type(1, 5), {});  // MaxLv 50, five rows: P = 10
  struct Case {
    int star, level;
    double attack;  // AttrAtc of the row + k
  };
  // At star s the stage starts at level 10s + 1, and k counts from there: level 15 at star 1 gives
  // k = 4 and 200 + 4.
  for (Case c : {Case{0, 1, 100}, Case{0, 10, 109}, Case{1, 11, 200}, Case{1, 15, 204}, Case{4, 50, 509}}) {
    stars.Set(1, c.star);
    EXPECT_DOUBLE_EQ(table.SoliderAttack(1, c.level), c.attack) << "star " << c.star << " level " << c.level;
    // Defense has half the base and half the growth of attack, so it is exactly half at each
    // level.
    EXPECT_DOUBLE_EQ(table.SoliderDefense(1, c.level), (c.attack / 2)) << "star " << c.star << " level " << c.level;
  }
}

TEST(DataSolider, LevelBelowTheStageFirstLevelReadsTheFirstLevel) {
  // A saved level 5 at star 1 would step k = -6 below the stage's first level; it reads level 11's value.
  Stars stars;
  DataSolider table(Type(1, 5), {});
  stars.Set(1, 1);
  // The row still comes from the star, so the base is 200; only the step is raised to 0.
  EXPECT_DOUBLE_EQ(table.SoliderAttack(1, 5), 200);
  EXPECT_DOUBLE_EQ(table.SoliderHp(1, 5), 2000);
  EXPECT_DOUBLE_EQ(table.SoliderAttack(1, 0), 200);
  stars.Set(1, 5);  // fully starred: k = (level - 41) mod 10, clamped likewise
  // (30 - 41) mod 10 is -1 in C++, raised to 0. The full-star formula then gives 2 x 500 plus
  // growth 1 x ratio 3.
  EXPECT_DOUBLE_EQ(table.SoliderAttack(1, 30), 2 * 500 + 1 * 3);
}

TEST(DataSolider, FullStarFormulaOnlyAtTheRowCount) {
  otherdata::RuneLevels runes;
  Stars stars;
  DataSolider table(Type(1, 5), {});
  stars.Set(1, 5);
  // LvUpScale x (AttrHp + 9 g) + g x AmplificationRatio at level 50, times the rune-11 factor.
  EXPECT_DOUBLE_EQ(table.SoliderHp(1, 50), 2 * (5000 + 9 * 10) + 10 * 3);
  runes.Set(11, 3);
  // At level 3 the rune adds 20 percent to the finished result, the amplification part included.
  EXPECT_DOUBLE_EQ(table.SoliderHp(1, 50), (2 * (5000 + 9 * 10) + 10 * 3) * 1.2);
  EXPECT_DOUBLE_EQ(table.SoliderAttack(1, 50), 2 * (500 + 9) + 3) << "no rune factor on attack";
  stars.Set(1, 4);
  EXPECT_DOUBLE_EQ(table.SoliderAttack(1, 50), 509) << "star 4 of 5 is not full";
  // With three rows the full formula starts at star 3, so the threshold comes from the type's row
  // count and is not a fixed 5.
  DataSolider three(Type(7, 3), {});
  stars.Set(7, 3);
  EXPECT_DOUBLE_EQ(three.SoliderAttack(7, 30), 2 * (300 + 9) + 3);
  stars.Set(7, 2);
  EXPECT_DOUBLE_EQ(three.SoliderAttack(7, 30), 309);
}

TEST(DataSolider, RuneBonusesOnHitPointsAndDamage) {
  otherdata::RuneLevels runes;
  Stars stars;
  DataSolider table(Type(1, 3), {});
  EXPECT_DOUBLE_EQ(table.SoliderHp(1, 1), 1000) << "rune 11 at level 0 adds nothing";
  // The level argument has no effect on the damage values; 99 lies beyond MaxLv and still gives
  // the plain 20.
  EXPECT_DOUBLE_EQ(table.SoliderDamageAdd(1, 99), 20);
  EXPECT_DOUBLE_EQ(table.SoliderDamageReduction(1, 1), 10);
  runes.Set(11, 1);
  runes.Set(10, 2);
  runes.Set(12, 3);
  // Each bonus has its own rune: 11 for hit points, 10 for added damage and 12 for damage
  // reduction. Level 1 of rune 11 adds 5 percent, so 1000 becomes 1050.
  EXPECT_DOUBLE_EQ(table.SoliderHp(1, 1), 1050);
  EXPECT_DOUBLE_EQ(table.SoliderDamageAdd(1, 1), 22);
  EXPECT_DOUBLE_EQ(table.SoliderDamageReduction(1, 1), 12);
  runes.Set(11, 4);
  EXPECT_THROW(table.SoliderHp(1, 1), DataError) << "a rune level past its list";
}

TEST(DataSolider, CombatPowerWeighsTheStats) {
  Stars stars;
  DataSolider table(Type(1, 3), {});
  auto w = table.SoliderPowerRation("1");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_DOUBLE_EQ(w[0], 0.5);
  EXPECT_DOUBLE_EQ(w[1], 2);
  EXPECT_DOUBLE_EQ(w[2], 1);
  // level 3: hp 1020, attack 102, defense 51
  EXPECT_DOUBLE_EQ(table.SoliderPower(1, 3), 2 * 102 + 0.5 * 1020 + 1 * 51 + 7);
  auto bad = Type(2, 3);
  // Two weights instead of three. The table still builds, and the error comes when the power is
  // calculated.
  bad[0].PowerRatio = "1;1";
  EXPECT_THROW(DataSolider(bad, {}).SoliderPower(2, 1), DataError);
}

TEST(DataSolider, ExperienceUsesTheStageLengthAtTheStageTop) {
  DataSolider table(Type(1, 3), {});  // ExpStage 10;2, d = 10
  // Elsewhere the multiplier is the level mod 10, which would be 0 at level 10 and drop the
  // growth; the stage top uses the full length of 10 instead.
  EXPECT_DOUBLE_EQ(table.SoliderExp(1, 0, 10), 10 + 2 * 10) << "level = LvStage uses d";
  EXPECT_DOUBLE_EQ(table.SoliderExp(1, 0, 9), 10 + 2 * 9);
  EXPECT_DOUBLE_EQ(table.SoliderExp(1, 1, 13), 10 + 2 * 3);
  EXPECT_DOUBLE_EQ(table.SoliderExp(1, 1, 20), 10 + 2 * 10);
  EXPECT_DOUBLE_EQ(table.SoliderExp(9, 0, 1), 0) << "no row";
}

TEST(DataSolider, StarUpPrice) {
  DataSolider table(Type(1, 3), {});
  engine::Log::Capture log;
  // The cell "2;100" is a kind and an amount, read from the row of the given star.
  EXPECT_EQ(table.SoliderLvUpStageCost(1, 0), (std::pair<int, double>{2, 100}));
  EXPECT_EQ(table.SoliderLvUpStageCost(1, 2), (std::pair<int, double>{2, 300}));
  EXPECT_EQ(table.SoliderLvUpStageCost(1, 9), (std::pair<int, double>{2, 300})) << "past the last row";
  // An unknown type costs 0 of kind 2 and leaves a warning, whereas a malformed cell throws.
  EXPECT_EQ(table.SoliderLvUpStageCost(8, 0), (std::pair<int, double>{2, 0})) << "no row";
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not found 8 in person.json"));
  auto bad = Type(2, 3);
  bad[1].LvUpStageCost = "2";
  EXPECT_THROW(DataSolider(bad, {}).SoliderLvUpStageCost(2, 1), DataError);
}

TEST(DataSolider, RowSelectionAndKeys) {
  auto rows = Type(3, 2);
  auto other = Type(5, 2);
  // Rows of one type need not be neighbours, so grouping has to search the whole table.
  rows.insert(rows.begin() + 1, other.begin(), other.end());  // 3, 5, 5, 3: types not adjacent
  DataSolider table(rows, {});
  // Without a key, one row per type is returned, its first, in the order the types appear.
  auto firsts = table.GetSolders();
  ASSERT_EQ(firsts.size(), 2u);
  EXPECT_EQ(firsts[0].Group, 3);
  EXPECT_EQ(firsts[0].LvStage, 10);
  EXPECT_EQ(firsts[1].Group, 5);
  EXPECT_EQ(table.GetSolders(3).size(), 2u);
  EXPECT_EQ(table.GetSolders(3.0).size(), 2u);
  EXPECT_EQ(table.GetSolders("3").size(), 2u);
  EXPECT_EQ(table.GetSolderByStarLv("3", 1)->LvStage, 20);

  engine::Log::Capture log;
  ASSERT_NE(table.GetSolderByLevel(5, 11), nullptr);
  // Picks the first row whose LvStage is not below the level, whatever the star: 11 is past 10, so
  // 20 serves.
  EXPECT_EQ(table.GetSolderByLevel(5, 11)->LvStage, 20);
  EXPECT_EQ(table.GetSolderByLevel(5, 21), nullptr);
  // The same warning appears although type 5 has rows; here it means that none reaches level 21.
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "not found 5 in person.json"));
  // Names and hit points fall back to empty text and zero for an unknown type, but the icon
  // throws.
  EXPECT_EQ(table.SoliderName(9), "");
  EXPECT_DOUBLE_EQ(table.SoliderHp(9, 1), 0);
  EXPECT_THROW(table.SoliderIcon(9), NullReferenceException);
}

TEST(DataSolider, AdvanceRateBuildingsAndGrades) {
  auto rows = Type(1, 2);
  auto none = Type(2, 2);
  // An empty cell means no linked buildings and gives an empty list, not an error.
  none[0].AdvanceRateBuilder = "";
  rows.insert(rows.end(), none.begin(), none.end());
  // The fifth value is the attribute index and the sixth its grade, so index 0 gives 3 and index 1
  // gives 5. An index without a row throws.
  AttributeRating hp{1, "", "", "", 0, 3, ""};
  AttributeRating atk{1, "", "", "", 1, 5, ""};
  DataSolider table(rows, {hp, atk});
  EXPECT_EQ(table.SoliderAdvanceRateLinkBuilder(1), (std::vector<std::string>{"5", "6"}));
  EXPECT_TRUE(table.SoliderAdvanceRateLinkBuilder(2).empty());
  EXPECT_EQ(table.SoliderAttrRating(1, 0), 3);
  EXPECT_EQ(table.SoliderAttrRating(1, 1), 5);
  EXPECT_THROW(table.SoliderAttrRating(1, 2), NullReferenceException);
}

TEST(DataSolider, MaxLvBelowTheRowCountIsADataError) {
  auto rows = Type(1, 3);
  // 2 / 3 is 0 in whole numbers, leaving no stage length to take a step by; both the stats and the
  // experience must refuse it.
  for (auto& r : rows) r.MaxLv = 2;
  DataSolider table(rows, {});
  EXPECT_THROW(table.SoliderAttack(1, 1), DataError);
  EXPECT_THROW(table.SoliderExp(1, 0, 1), DataError);
}

TEST(DataSolider, LoadsTheChapterFilesAndRegisters) {
  otherdata::UseFixtures();
  {
    DataSolider table(1);
    EXPECT_EQ(FindDataTable<DataSolider>(), &table);
    ASSERT_EQ(table.GetAllSoliders().size(), 1u);
    EXPECT_DOUBLE_EQ(table.GetAllSoliders()[0].AttrHp, 300) << "a number written as text";
    EXPECT_EQ(table.SoliderAttrRating(1, 0), 3);
  }
  // Any entry left from the loaded table is removed first, so the null below speaks for the
  // default constructor.
  DataTableRegistry().erase(DataSolider::ClassName);
  DataSolider empty;
  EXPECT_EQ(FindDataTable<DataSolider>(), nullptr);
  EXPECT_THROW(DataSolider(4), NullReferenceException);
}
