/*
 * Checks the game's formulas in DatasManager against the fixture tables: study income and odds,
 * income per minute, soldier advancement, damage, combat power and main-task progress. Tests load
 * a chapter, change its records through setters and compare the result with a value worked out by
 * hand. Order matters: LoadEntity fills the records, InitAboutMainTask then sets caches that the
 * income rules and task checks depend on, and another LoadEntity drops them. Tests that edit a
 * fixture table after loading must restart and load again.
 */
#include <nlohmann/json.hpp>

#include "data/buildings/DataBuilder.h"
#include "data/records/BeanSolider.h"
#include "tests/data/ChapterFixture.h"

namespace {

using DatasManagerFormulasTest = ChapterFixture;

// ---------------------------------------------------------------- study income and odds

struct StudyCase {
  // Becomes part of the generated test's name, so it may hold only letters and digits and must be
  // unique in the list.
  const char* name;
  // Runs after Load, because it changes the records that the load creates.
  std::function<void(BeanChapter&)> setup;
  double cost;  // of building 5 at level 1: income 12
};

class StudyCost : public ChapterFixture, public ::testing::WithParamInterface<StudyCase> {};

TEST_P(StudyCost, RaisesTheBuildingIncomeByEveryAddition) {
  Load();
  GetParam().setup(Chapter());
  EXPECT_NEAR(DatasManager::FuncBuilderStudyCost(5, 1), GetParam().cost, 1e-9);
}

// The percentages are summed into one factor, not multiplied one after another. The advert boost
// gives 1 + 0.05 + 1 = 2.05 and not 2 * 1.05 = 2.10. The 5 percent of the unhired teacher is part
// of each case except HiredTeacher, where level 2 brings 20 percent instead.
INSTANTIATE_TEST_SUITE_P(
    DatasManagerFormulas, StudyCost,
    ::testing::Values(
        // An unhired teacher still adds its level-0 income (5 %).
        StudyCase{"UnhiredTeacher", [](BeanChapter&) {}, 12 * 1.05},
        StudyCase{"HiredTeacher", [](BeanChapter& c) { c.SetTeacherLevel(1, 2); }, 12 * 1.20},
        StudyCase{"Rune5", [](BeanChapter& c) { c.SetRunesLevel(5, 1); }, 12 * 1.15},
        StudyCase{"SpecialSkill", [](BeanChapter& c) { c.SetBuildSpecialSkillUnLock(5, true); }, 12 * 1.55},
        StudyCase{"OnlinePackage", [](BeanChapter&) { ChapterFixture::Shop().SetShopPacakgeIsBuy(11, true); },
                  12 * 1.55},
        StudyCase{"AdvertBoostDoubles", [](BeanChapter&) { ChapterFixture::Player().SetDoubleIncomeTime(1); },
                  12 * 2.05},
        StudyCase{"PackageReplacesBoost",
                  [](BeanChapter&) {
                    // Package 12 adds 30 percent, giving 1 + 0.05 + 0.30 = 1.35. The boost still
                    // has time left but is not added, or the factor would be 2.35.
                    ChapterFixture::Shop().SetShopPacakgeIsBuy(12, true);
                    ChapterFixture::Player().SetDoubleIncomeTime(600);
                  },
                  12 * 1.35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasManagerFormulasTest, TheDeskFeeSharesTheOnlinePackageAndAdvertBoost) {
  Load();
  const double base = DatasManager::GetUserData<DataBuilder>()->BaseBuilderInitIncome(1);
  EXPECT_DOUBLE_EQ(base, 25);
  // The boost adds 100 percent to the fee of 25. It is read at the time of the call, so no reload
  // is needed.
  Player().SetDoubleIncomeTime(5);
  EXPECT_DOUBLE_EQ(DatasManager::GetUserData<DataBuilder>()->BaseBuilderInitIncome(1), 50);
}

TEST_F(DatasManagerFormulasTest, StudySuccessIsCappedAt100AndHasNoLowerBound) {
  Load();
  BeanChapter& c = Chapter();
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderStudySuccessOdds(5, 1), 40);  // facility 501 (60) is open
  c.SetTeacherLevel(1, 1);
  c.SetRunesLevel(3, 2);
  // Open facilities lower the odds from 100 and the teacher and rune raise them: 100 - 60 + 8 + 20
  // = 68.
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderStudySuccessOdds(5, 1), 40 + 8 + 20);
  c.SetTeacherLevel(1, 0);
  c.SetRunesLevel(3, 0);
  c.SetFacilityIsUnlock(502, true);
  // With the teacher and rune back at 0 the odds return to 40, and facility 502 takes another 60.
  // The result stays negative, so callers must not expect a range of 0 to 100.
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderStudySuccessOdds(5, 1), -20);
  c.SetTeacherLevel(2, 1);  // 100 + 20
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderStudySuccessOdds(6, 1), 100);
}

// ---------------------------------------------------------------- income per minute, online, offline

TEST_F(DatasManagerFormulasTest, IncomePerMinuteAddsClassroomsAndAFifthOfDiningAndDormitories) {
  Load();
  // The 12.6 is income 12 with the unhired teacher's 5 percent, so the classroom earns 12.6 * 6 *
  // 2 = 151.2 a minute. The dormitory then adds a fifth of 10, which makes 153.2.
  const double classroom5 = 12.6 * 60 / 10 * 2;  // cost x 60 / service time x seats
  EXPECT_NEAR(manager->AllBuildfInCome(), classroom5, 1e-9);
  Chapter().SetBuilderHasBuilded(11, true);  // dormitory: facility 1101 at level 1 earns 10
  Chapter().SetBuilderHasBuilded(12, true);  // dining hall: its facility is locked
  EXPECT_NEAR(manager->AllBuildfInCome(), classroom5 + 0.2 * 10, 1e-9);
  EXPECT_NEAR(DatasManager::OnLineInComeByMinute(3), 3 * (classroom5 + 2), 1e-9);
  EXPECT_DOUBLE_EQ(manager->DiningHallInCome(12), 0);
  EXPECT_DOUBLE_EQ(manager->TavernInCome(13), 0);
}

TEST_F(DatasManagerFormulasTest, AClassroomWithoutSeatsOrServiceTimeEarnsNothingInsteadOfDividingByZero) {
  Load();
  Chapter().SetBuilderHasBuilded(6, true);
  const double classroom5 = 12.6 * 60 / 10 * 2;
  EXPECT_NEAR(manager->AllBuildfInCome(), classroom5 + 20 * 60 / 2.75, 1e-9);
  BuilderAttr* six = Chapter().GetBuilderAttr(6);
  // The time level is written straight into the record to reach edge values. Level 12 brings the
  // service time to exactly 0, which would be a divisor, and level 25 has no stage row; both must
  // drop this classroom from the sum and leave building 5's share unchanged.
  six->FuncBuilderLearnTimeLv = 12;  // 2.75 - 0.25 x 11 = 0 s
  EXPECT_NEAR(manager->AllBuildfInCome(), classroom5, 1e-9);
  six->FuncBuilderLearnTimeLv = 25;  // past the last stage
  EXPECT_NEAR(manager->AllBuildfInCome(), classroom5, 1e-9);
  Chapter().SetHasSeatNumber(5, 0);
  EXPECT_DOUBLE_EQ(manager->AllBuildfInCome(), 0);
}

TEST_F(DatasManagerFormulasTest, OfflineIncomeIsTheOfflineShareOfMinutesOfIncomeRaisedByRune15) {
  Load();
  const double perMinute = manager->AllBuildfInCome();
  // Half of the online income is paid: 0.5 * 10 * 151.2 = 756. Rune 15 then multiplies that result
  // by 1.2, giving 907.2, and does not add 20 points to the 50 percent share.
  EXPECT_NEAR(DatasManager::OffLineInCome(10), 50.0 / 100 * 10 * perMinute, 1e-9);
  Chapter().SetRunesLevel(15, 2);  // +20 %
  EXPECT_NEAR(DatasManager::OffLineInCome(10), 50.0 / 100 * 10 * perMinute * 1.2, 1e-9);
  EXPECT_DOUBLE_EQ(DatasManager::OffLineInCome(0), 0);
}

// Without the caches the income rules throw instead of returning 0, so a wrong call order is
// noticed. The desk fee does not depend on them and still gives 25 after the second load.
TEST_F(DatasManagerFormulasTest, TheIncomeRulesNeedTheCachesOfTheLoad) {
  manager->LoadEntity(1);
  EXPECT_THROW(DatasManager::FuncBuilderStudyCost(5, 1), std::logic_error);
  EXPECT_THROW(manager->AllBuildfInCome(), std::logic_error);
  manager->InitAboutMainTask();
  EXPECT_GT(manager->AllBuildfInCome(), 0);
  manager->LoadEntity(1);  // the caches pointed into the dropped set
  EXPECT_THROW(manager->AllBuildfInCome(), std::logic_error);
  EXPECT_DOUBLE_EQ(DatasManager::GetUserData<DataBuilder>()->BaseBuilderInitIncome(1), 25);
}

// ---------------------------------------------------------------- advancement

TEST_F(DatasManagerFormulasTest, SkillAdditionsCountTheLastOpenSkillOnlyWithTheSpecialSkill) {
  Load();
  // Building 5's skills open at levels 1, 5, 8, 10, 15 and add 2, 3, 4, 5, 7.
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(5, 0), 0);
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(5, 1), 0);
  // Level 9 has opened the skills of levels 1, 5 and 8, but the last open one is held back, so 4
  // is missing from the sum. This is also why level 1, with a single open skill, gives 0.
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(5, 9), 2 + 3);
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(5, 20), 2 + 3 + 4 + 5);
  Chapter().SetBuildSpecialSkillUnLock(5, true);
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(5, 20), 2 + 3 + 4 + 5 + 7);
  EXPECT_DOUBLE_EQ(DatasManager::FuncBuilderAdvancedAddtion(6, 20), 0);  // no skills
}

TEST_F(DatasManagerFormulasTest, ASoldierGroupMatchesAWholeEntryOfAHallsList) {
  Load();
  // Hall 9 lists "11;2" (rate 20), hall 26 lists "1" (rate 5): group 1 is not part of "11".
  EXPECT_DOUBLE_EQ(DatasManager::GetSoliderAdvanceRate(1), 5);
  EXPECT_DOUBLE_EQ(DatasManager::GetSoliderAdvanceRate(11), 20);
  EXPECT_DOUBLE_EQ(DatasManager::GetSoliderAdvanceRate(2), 20);
  Chapter().SetBuilderLevel(5, 9);  // linked building 5 adds its skills; 6 is not built
  Chapter().SetRunesLevel(7, 1);
  // The parts are hall 26's rate of 5, building 5's skills at level 9 (2 + 3) and 10 from rune 7.
  EXPECT_DOUBLE_EQ(DatasManager::GetSoliderAdvanceRate(1), 5 + 5 + 10);
}

TEST_F(DatasManagerFormulasTest, AHallsRatesAreKeyedByItsGroupsAndAGroupListedTwiceIsAnError) {
  Load();
  Chapter().SetBuilderLevel(5, 9);
  // The keys are the group texts, and only group 2 gains the 5 from building 5's skills.
  // GetAdvanceRate below gives one figure for the hall and keeps that 5 even after building 5 is
  // marked as not built.
  EXPECT_EQ(DatasManager::AdvanceRate(9), (std::map<std::string, double>{{"11", 20}, {"2", 25}}));
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceRate(9), 20 + 5);
  Chapter().SetBuilderHasBuilded(5, false);  // the base rate counts linked buildings built or not
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceRate(9), 20 + 5);

  // The groups are the map's keys, so "2;2" would need the same key twice; this is refused instead
  // of one rate silently replacing the other.
  EditFixture("AdvancedBuilder", [](nlohmann::json& rows) { rows[0]["SoldierGroup"] = "2;2"; });
  Restart();
  Load();
  EXPECT_THROW(DatasManager::AdvanceRate(9), std::invalid_argument);
}

TEST_F(DatasManagerFormulasTest, AdvancementTimeFollowsTheHallsTimeModelAndTimeLevel) {
  Load();
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceTime(9), 30);
  Chapter().SetAdvancedBuilderTimeLv(9, 3);
  // Time level 1 takes 30, and each further level saves 2, so level 3 takes 30 - 2 * 2 = 26.
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceTime(9), 26);
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceTime(26), 20);
  EditFixture("AdvancedModel", [](nlohmann::json& rows) { rows[1]["AdvancedModelType"] = 3; });
  Restart();
  Load();
  EXPECT_DOUBLE_EQ(DatasManager::GetAdvanceTime(9), 0);  // no time model left
}

// ---------------------------------------------------------------- damage and combat power

struct DamageCase {
  int attacker;
  int defender;
  // Tells which side attacks: true means a soldier hits the monster, false means the monster hits
  // a soldier. The ids are looked up accordingly, so the same number can mean different units.
  bool isPerson;
  double damage;
};

class Damage : public ChapterFixture, public ::testing::WithParamInterface<DamageCase> {};

// Damage is attack minus defence, raised by the attacker's percentage: soldier 2 deals (50 - 20) *
// 1.2 = 36. The two low cases differ: equal values give 0, while a negative difference such as 10
// - 20 gives 1.
TEST_P(Damage, IsAttackOverDefenceRaisedByTheDamageBalanceAndOneWhenNegative) {
  Load();
  const DamageCase& p = GetParam();
  EXPECT_DOUBLE_EQ(manager->Damage(p.attacker, 1, p.defender, 1, p.isPerson), p.damage);
}

// Soldiers: 1 atk 20 def 30, 2 atk 50 def 10 add 20 %, 11 atk 10 def 40. Monster 3: atk 30 def 20 add 10 %.
INSTANTIATE_TEST_SUITE_P(DatasManagerFormulas, Damage,
                         ::testing::Values(DamageCase{1, 3, true, 0},  // equal: nothing
                                           DamageCase{2, 3, true, 30 * 1.2},
                                           DamageCase{11, 3, true, 1},  // lower: one point
                                           DamageCase{3, 1, false, 0}, DamageCase{3, 2, false, 20 * 1.1},
                                           DamageCase{3, 11, false, 1}));

TEST_F(DatasManagerFormulasTest, CombatPowerSumsTheUnlockedSoldierGroups) {
  Load();
  EXPECT_DOUBLE_EQ(manager->GetCombatPower(), 0);
  auto& soldiers = *DatasManager::GetUserData<BeanSolider>();
  soldiers.SetSoliderIsUnlock(1, true);
  // The weights belong to the soldier group. Group 1 counts attack 20 twice and defence 30 three
  // times, giving 230, while group 2 counts attack 50 and defence 10 once each, which brings the
  // total to 370. Locked groups add nothing.
  EXPECT_DOUBLE_EQ(manager->GetCombatPower(), 1 * 100 + 2 * 20 + 3 * 30);
  soldiers.SetSoliderIsUnlock(2, true);
  EXPECT_DOUBLE_EQ(manager->GetCombatPower(), 230 + 80 + 50 + 10);
}

// ---------------------------------------------------------------- main-task progress

float Progress(int task) { return ChapterFixture::Chapter().GetMainTaskAttr(task)->ProgressVal; }
// The task must already be listed in the chapter, because the returned pointer is used directly; a
// check of its kind puts it there.
bool Finished(int task) { return ChapterFixture::Chapter().GetMainTaskAttr(task)->IsFinish; }

TEST_F(DatasManagerFormulasTest, EveryTaskKindMeasuresItsProgressOnANewGame) {
  Load();
  // Several tasks can share a kind, so eleven checks fill in all the tasks listed below.
  for (int kind = 1; kind <= 11; ++kind) DatasManager::CheckMainTask(MainTaskType(kind));
  struct Want {
    int task;
    float progress;
  };
  // Some values are states of the new game and not counts: task 4 is building 6's service time,
  // 2.75 rounded to 2.8, and task 12 is the hall's advancement time of 30. Those two fall as the
  // player improves.
  const Want want[] = {{1, 1}, {2, 1}, {3, 2},  {4, 2.8f}, {5, 0},   {6, 10}, {7, 500},
                       {8, 1}, {9, 1}, {10, 1}, {11, 0},   {12, 30}, {13, 1}, {14, 0}};
  for (const Want& w : want) {
    SCOPED_TRACE(w.task);
    EXPECT_FLOAT_EQ(Progress(w.task), w.progress);
    EXPECT_FALSE(Finished(w.task));
  }
  // A task that cannot show takes no part: it is never even asked for.
  for (const auto& t : Entry().MainTaskAttr) EXPECT_NE(t.TaskGroup, 15);
}

TEST_F(DatasManagerFormulasTest, ServiceTimeProgressRoundsHalvesToEvenAndFinishesWithinAHundredth) {
  Load();
  Chapter().SetLearnTimeLv(6, 2);  // 2.5 s
  EXPECT_FLOAT_EQ(Progress(4), 2.5f);
  EXPECT_FALSE(Finished(4));
  // In tenths, 2.25 is 22.5 and goes to the even 22, while the starting 2.75 is 27.5 and goes to
  // 28. The setter rechecks the task itself, so no explicit check is needed.
  Chapter().SetLearnTimeLv(6, 3);  // 2.25 s reads 2.2
  EXPECT_FLOAT_EQ(Progress(4), 2.2f);
  EXPECT_TRUE(Finished(4));
}

TEST_F(DatasManagerFormulasTest, GoldTasksJudgeTheGoldBeforeTheChangeAndHonorTasksTheNewHonor) {
  Load();
  // The check sees the 500 held before this call, so the task stays open. The next call sees 1000
  // and finishes it, whatever its own new amount is.
  DatasManager::SetPlayerGold(1000);
  EXPECT_FALSE(Finished(7));
  DatasManager::SetPlayerGold(1001);
  EXPECT_TRUE(Finished(7));
  DatasManager::SetPlayerHonor(20.7);
  // The fraction of 20.7 is cut off for progress, and the new value counts at once, unlike gold.
  EXPECT_FLOAT_EQ(Progress(6), 20);
  EXPECT_TRUE(Finished(6));
  DatasManager::SetPlayerHonor(50);  // a finished task is left alone
  EXPECT_FLOAT_EQ(Progress(6), 20);
}

TEST_F(DatasManagerFormulasTest, BuildingsListedAndAdvancementModelsMoveTheirTasks) {
  Load();
  Chapter().SetBuilderHasBuilded(6, true);
  Chapter().SetBuilderHasBuilded(20, true);
  EXPECT_TRUE(Finished(5));  // two of "6;11;20"
  Chapter().SetAdvancedBuilderSeatNumber(9, 3);
  EXPECT_TRUE(Finished(13));
  EXPECT_FALSE(Finished(12));
  Chapter().SetAdvancedBuilderTimeLv(9, 3);  // 30 - 2 x 2 = 26: a time task finishes at or below its target
  EXPECT_TRUE(Finished(12));
  EXPECT_FLOAT_EQ(Progress(14), 0);  // an experience model has no progress
  EXPECT_FALSE(Finished(14));
}

TEST_F(DatasManagerFormulasTest, TaskProgressIsSavedAndTheCheckGoesOnAfterAReload) {
  Load();
  Chapter().SetHasSeatNumber(5, 3);
  EXPECT_TRUE(Finished(3));
  Chapter().SetBuilderLevel(5, 2);
  // Both the finished mark of task 3 and the unfinished progress of task 1 must survive. Raising
  // building 5 to level 3 afterwards proves that task checks are active again on the reloaded
  // records.
  SaveAndReload();
  EXPECT_TRUE(Finished(3));
  EXPECT_FLOAT_EQ(Progress(1), 2);
  Chapter().SetBuilderLevel(5, 3);
  EXPECT_TRUE(Finished(1));
}

TEST_F(DatasManagerFormulasTest, AnAdvancementModelTypeOutsideOneToThreeIsAnError) {
  // Edited before the first Load, so no restart is needed. The task now points at a facility whose
  // model type has no progress rule, and the check throws instead of reporting 0.
  EditFixture("MainTask", [](nlohmann::json& rows) { rows[13]["FacilityGroup"] = "904"; });
  Load();
  EXPECT_THROW(DatasManager::CheckMainTask(MainTaskType::AdvancedModelLvUp), std::out_of_range);
}

TEST_F(DatasManagerFormulasTest, NoTaskIsCheckedBeforeTheCachesAreSetOrAfterALoadDropsThem) {
  manager->LoadEntity(1);
  // Without caches a task check does nothing and raises no error, unlike the income rules. Setters
  // call it as well, so they stay usable between LoadEntity and InitAboutMainTask, but changes
  // made then move no task.
  DatasManager::CheckMainTask(MainTaskType::BuilderLevel);
  EXPECT_TRUE(Entry().MainTaskAttr.empty());
  manager->InitAboutMainTask();
  manager->LoadEntity(1);
  Chapter().SetBuilderLevel(5, 3);
  EXPECT_TRUE(Entry().MainTaskAttr.empty());
}

}  // namespace
