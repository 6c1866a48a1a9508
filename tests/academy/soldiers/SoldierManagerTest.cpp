/*
 * Runs the manager frame by frame and checks when it recruits, which tree and speed a soldier
 * gets, and how soldiers and the recruit timer come through a save and restart. The fixture's
 * guide, rooms and battle objects take the place of the rest of the game, while prefs plays the
 * store, with saved() showing what was flushed. Soldiers are normally written once the first
 * tutorial step is done, hence the calls to MarkGuide1Done before a save. Damaged stored data is
 * copied under a .corrupt key. The last fixture uses a tree of test tasks to follow timers and
 * payments across restarts.
 */
#include "academy/soldiers/SoldierManager.h"

#include <nlohmann/json.hpp>

#include "bridge/NativeBridge.h"
#include "data/buildings/DataPublicity.h"
#include "data/buildings/DataRunes.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Log.h"
#include "engine/values/Culture.h"
#include "engine/values/Json.h"
#include "tests/academy/SoldierFixture.h"

namespace {

using namespace soldiertests;

class SoldierManagerTest : public SoldierFixture {
 protected:
  SoldierManager* Start() {
    auto* m = MakeManager();
    Step();
    return m;
  }
  // Recruits per minute, worked out from the game's own table, so expectations follow the shipped
  // data. A rate of 30 would mean an interval of 60 / 30 = 2 s.
  static double Rate() {
    auto* t = DatasManager::GetUserData<DataPublicity>();
    return t->RecruitAddtion(DataPublicity::RecruitOfficeGroup, Chapter().GetPublicityLv(),
                             Chapter().GetPublicityAdmissionsLv());
  }
  // Seconds until the list grows by one.
  double TimeToNextRecruit(double limit = 200) {
    const auto n = SoldierManager::SoldierList.size();
    double t = 0;
    // Whole frames are counted, so the answer is exact to about one frame. If nobody comes it ends
    // at the limit, and the caller sees that as a time far too long.
    while (SoldierManager::SoldierList.size() == n && t < limit) {
      Step();
      t += Dt;
    }
    return t;
  }
};

TEST_F(SoldierManagerTest, TheFirstRecruitComesAfterATenthOfASecondThenOneEveryIntervalAtTheGate) {
  auto* mgr = Start();
  ASSERT_GT(Rate(), 0);
  EXPECT_FLOAT_EQ(mgr->createSoldierTimerMax, float(60 / Rate()));
  // Start has already used one frame of the 0.1 s, which the tolerance of two frames covers.
  EXPECT_NEAR(TimeToNextRecruit(), 0.1, 2 * Dt);
  auto* first = Soldiers().back();
  EXPECT_EQ(first->transform().position().x, Gate.x);
  EXPECT_EQ(first->rank, SoldierRank::Normal);
  EXPECT_FALSE(first->IsGuideSoldier);
  EXPECT_EQ(RunningTrees(first), std::vector<std::string>{"CheckIn"});
  EXPECT_NEAR(TimeToNextRecruit(), mgr->createSoldierTimerMax, 2 * Dt);
}

TEST_F(SoldierManagerTest, AnOfficeLevelChangeRecomputesTheInterval) {
  auto* mgr = Start();
  const float before = mgr->createSoldierTimerMax;
  // Setting the level is enough: the interval is read below without another frame, so the change
  // reaches the manager at once.
  Chapter().SetPublicityLv(Chapter().GetPublicityLv() + 5);
  EXPECT_FLOAT_EQ(mgr->createSoldierTimerMax, float(60 / Rate()));
  EXPECT_NE(mgr->createSoldierTimerMax, before) << "the shipped table raises the rate with the level";
}

TEST_F(SoldierManagerTest, RecruitingWaitsForTheOpeningAndForTheTutorialsSpawnTask) {
  Start();
  OpeningAnimMgr::IsRunOpeningAnim = true;
  // One second is ten times the first delay, so an empty list shows that recruiting is held back
  // and not just late.
  StepSeconds(1);
  EXPECT_TRUE(SoldierManager::SoldierList.empty());
  OpeningAnimMgr::IsRunOpeningAnim = false;
  guide.running = true;
  StepSeconds(1);
  EXPECT_TRUE(SoldierManager::SoldierList.empty());
  guide.spawnSoldier = true;
  StepSeconds(0.2);
  EXPECT_EQ(SoldierManager::SoldierList.size(), 1u);
}

TEST_F(SoldierManagerTest, TheFirstTreeFollowsTheFightFlagAndTheRank) {
  auto* mgr = Start();
  struct Case {
    SoldierRank rank;
    bool fight;
    std::vector<std::string> trees;
    SoldierRank finalRank;
  };
  // The fight flag wins over the rank, as the Rank2 case shows. Rank4 has no first tree and gets
  // none running, with its rank kept, while the unknown 9 becomes Normal and checks in like a new
  // recruit.
  const Case cases[] = {
      {SoldierRank::Normal, false, {"CheckIn"}, SoldierRank::Normal},
      {SoldierRank::Rank0, false, {"S1Room1"}, SoldierRank::Rank0},
      {SoldierRank::Rank1, false, {"S1Room3"}, SoldierRank::Rank1},
      {SoldierRank::Rank4, false, {}, SoldierRank::Rank4},
      {SoldierRank(9), false, {"CheckIn"}, SoldierRank::Normal},
      {SoldierRank::Rank2, true, {"Fight"}, SoldierRank::Rank2},
  };
  for (const auto& c : cases) {
    auto* s = mgr->CreateSoldier(Gate, c.rank, false, c.fight);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RunningTrees(s), c.trees) << int(c.rank) << " fight " << c.fight;
    EXPECT_EQ(s->rank, c.finalRank);
  }
}

TEST_F(SoldierManagerTest, SoldiersAreNamedByAStoredIndexThatKeepsCountingAfterARestart) {
  auto* mgr = Start();
  auto* a = mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false);
  auto* b = mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false);
  EXPECT_EQ(a->gameObject()->name(), "tSoldier_1");
  EXPECT_EQ(b->gameObject()->name(), "tSoldier_2");
  EXPECT_EQ(prefs->getInt("_soldierIndex"), 2);
  prefs->save();
  // Soldiers are left out of a save until this step is done, so without it the restart would bring
  // back none of them.
  MarkGuide1Done();
  mgr->SaveData();
  RestartGame();
  ASSERT_EQ(Soldiers().size(), 2u);
  EXPECT_EQ(Soldiers()[0]->gameObject()->name(), "tSoldier_3") << "a loaded soldier takes a new number";
  EXPECT_EQ(Soldiers()[1]->gameObject()->name(), "tSoldier_4");
}

TEST_F(SoldierManagerTest, WalkingSpeedIsTheBaseRaisedByRuneTwoAndTheTutorialsFirstStepWalksFast) {
  FakeRuneLevels runes;
  runes.levels[2] = 3;
  auto* mgr = Start();
  // b is a percentage: 10 would give a walking speed of 1.3 * 1.1 = 1.43 and an animation scale of
  // 1.1.
  const double b = DatasManager::GetUserData<DataRunes>()->GetRunesAttrAdd(2, 3);
  ASSERT_GT(b, 0);
  auto* s = mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false);
  EXPECT_FLOAT_EQ(s->NavAgent()->maxSpeed, float(1.3 * (1 + b / 100)));
  EXPECT_FLOAT_EQ(s->GetSkeleton()->timeScale(), float(1 + b / 100));
  EXPECT_FLOAT_EQ(mgr->GetSoliderSpeed(), float(1.3 * (1 + b / 100)));

  // Rune level 3 is still set here, yet the expected 2.25 and 1.5 do not contain b: the tutorial's
  // pace replaces the bonus.
  guide.running = true;
  guide.step = GuideStep::Guide1;
  auto* fast = mgr->CreateSoldier(Gate, SoldierRank::Normal, true, false);
  EXPECT_FLOAT_EQ(fast->NavAgent()->maxSpeed, 2.25f);
  EXPECT_FLOAT_EQ(fast->GetSkeleton()->timeScale(), 1.5f);
  guide.step = GuideStep::GuideRecruit;
  EXPECT_FLOAT_EQ(mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false)->NavAgent()->maxSpeed,
                  float(1.3 * (1 + b / 100)))
      << "only the first step walks fast";

  runes.levels[2] = 0;
  // This notification carries the new level to soldiers already walking. The fast one falls back
  // to 1.3 as well, since the tutorial has moved past its first step.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RunesLvUp);
  for (auto* each : Soldiers()) {
    EXPECT_FLOAT_EQ(each->NavAgent()->maxSpeed, 1.3f);
    EXPECT_FLOAT_EQ(each->GetSkeleton()->timeScale(), 1.f);
  }
}

TEST_F(SoldierManagerTest, TheTutorialSpawnsItsSoldierAtItsGateAndTwoRecruitsAfterOneAndTwoSeconds) {
  auto* mgr = Start();
  mgr->InitGuideSoldiers();
  EXPECT_TRUE(guide.spawnSoldier);
  // The ordinary timer is put back to a full interval, which keeps gate recruits from mixing with
  // the tutorial's two.
  EXPECT_FLOAT_EQ(mgr->createSoldierTimer, mgr->createSoldierTimerMax);
  ASSERT_EQ(Soldiers().size(), 1u);
  EXPECT_TRUE(Soldiers()[0]->IsGuideSoldier);
  EXPECT_EQ(Soldiers()[0]->transform().position().x, GuideGate.x);
  StepSeconds(1.05);
  EXPECT_EQ(Soldiers().size(), 2u);
  StepSeconds(1);
  ASSERT_EQ(Soldiers().size(), 3u);
  EXPECT_FALSE(Soldiers()[2]->IsGuideSoldier);
  EXPECT_EQ(Soldiers()[2]->transform().position().x, GuideGate.x);

  mgr->SpawnGuideFSoldier(SoldierRank::Rank1);
  EXPECT_EQ(RunningTrees(Soldiers().back()), std::vector<std::string>{"Fight"});
  EXPECT_EQ(Soldiers().back()->transform().position().x, battle.dispatch.x);
}

TEST_F(SoldierManagerTest, NothingIsSavedBeforeTheFirstTutorialStepUnlessTheHostSkipsIt) {
  auto* mgr = Start();
  mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false);
  LoseFocus();
  EXPECT_FALSE(prefs->hasKey("SoldierState"));
  EXPECT_FALSE(prefs->hasKey("createSoldierTimer"));

  auto* bridge = engine::GameObject::create("NativeBridge")->addComponent<NativeBridge>(true);
  runtime->quit();
  EXPECT_TRUE(prefs->hasKey("SoldierState")) << "the skip flag saves on quit";
  // The bridge and the key it caused are removed, so that the SoldierState seen at the end can
  // come from the finished tutorial step alone.
  engine::destroy(bridge->gameObject());
  Step();
  prefs->deleteKey("SoldierState");

  MarkGuide1Done();
  LoseFocus();
  ASSERT_TRUE(prefs->saved().count("SoldierState")) << "flushed to the store";
  EXPECT_TRUE(prefs->hasKey("createSoldierTimer"));
}

// The auto-save (and any other full save) carries the soldiers with the gold they paid, in one commit: a process
// killed afterwards, without focus loss or quit, comes back with both from the same moment.
TEST_F(SoldierManagerTest, EveryFullSaveCarriesTheSoldiersWithTheRecordsInOneCommit) {
  auto* mgr = Start();
  MarkGuide1Done();
  mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false)->SetTreeEnable(SoldierTreeName::DressingRoom);
  mgr->CreateSoldier(Gate, SoldierRank::Rank0, false, false);
  DatasManager::SetPlayerGold(4321);
  const int saves = prefs->saveCount();
  manager->SaveBeanEntity();
  EXPECT_EQ(prefs->saveCount(), saves + 1);
  auto saved = engine::json::parse<std::vector<SoldierSaveState>>(
      std::get<std::string>(prefs->saved().at("SoldierState")), "test");
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].treeState, int(SoldierTreeName::DressingRoom));
  EXPECT_EQ(saved[1].treeState, int(SoldierTreeName::S1Room1));

  RestartGame();
  EXPECT_EQ(Soldiers().size(), 2u);
  EXPECT_EQ(DatasManager::PlayerGold(), 4321);
}

// Before the first tutorial step is done the full save still writes the records, but no soldier.
TEST_F(SoldierManagerTest, AFullSaveBeforeTheFirstTutorialStepWritesNoSoldier) {
  auto* mgr = Start();
  mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false);
  manager->SaveBeanEntity();
  EXPECT_TRUE(prefs->saved().count("BeanChapter1"));
  EXPECT_FALSE(prefs->saved().count("SoldierState"));
  EXPECT_FALSE(prefs->saved().count("createSoldierTimer"));
}

TEST_F(SoldierManagerTest, FightersAreNotSavedAndDressingRoomSoldiersAreCountedWhenLoaded) {
  auto* mgr = Start();
  mgr->CreateSoldier(Gate, SoldierRank::Normal, false, false)->SetTreeEnable(SoldierTreeName::DressingRoom);
  mgr->CreateSoldier(Gate, SoldierRank::Rank2, false, true);
  mgr->CreateSoldier(Gate, SoldierRank::Rank0, false, false);
  MarkGuide1Done();
  LoseFocus();
  auto saved = engine::json::parse<std::vector<SoldierSaveState>>(prefs->getString("SoldierState"), "test");
  // Three were made and the fighter in the middle is dropped; the others keep their order, so
  // saved[1] is the Rank0 soldier made last.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].treeState, int(SoldierTreeName::DressingRoom));
  EXPECT_EQ(saved[1].treeState, int(SoldierTreeName::S1Room1));

  rooms.dressingCount = 4;  // what the ended game had counted: the loader counts afresh
  RestartGame();
  ASSERT_EQ(Soldiers().size(), 2u);
  EXPECT_EQ(RunningTrees(Soldiers()[0]), std::vector<std::string>{"DressingRoom"});
  EXPECT_EQ(Soldiers()[1]->rank, SoldierRank::Rank0);
  // Counting on from the old 4 would give 5.
  EXPECT_EQ(rooms.dressingCount, 1);
}

TEST_F(SoldierManagerTest, TheRecruitTimerIsSavedAndGoesOnAfterARestart) {
  auto* mgr = Start();
  StepSeconds(0.2);  // the first recruit
  StepSeconds(4);
  // Read before the save, as the value the next game has to go on from; a fresh game would recruit
  // after 0.1 s instead.
  const float left = mgr->createSoldierTimer;
  MarkGuide1Done();
  LoseFocus();
  auto* again = RestartGame();
  EXPECT_NEAR(again->createSoldierTimer, left - Dt, 1e-4) << "one frame ran since the start";
  EXPECT_NEAR(TimeToNextRecruit(), left - Dt, 2 * Dt);
}

TEST_F(SoldierManagerTest, AnUnreadableSaveLoadsNothingAndABadRecordCostsOnlyItsSoldier) {
  prefs->setString("SoldierState",
                   "[{\"px\":\"1\",\"py\":\"2\",\"treeState\":18},{\"px\":\"5\",\"py\":\"0\",\"rank\":\"high\"},"
                   "{\"px\":\"3\",\"py\":\"4\",\"rank\":0,\"treeState\":3}]");
  engine::Log::Capture capture;
  Start();
  // The rank written as text costs the second record; the first has no rank at all and loads, so a
  // missing member is allowed. Tree numbers 18 and 3 are DiningRoom and S1Room1.
  ASSERT_EQ(Soldiers().size(), 2u);
  EXPECT_EQ(RunningTrees(Soldiers()[0]), std::vector<std::string>{"DiningRoom"});
  EXPECT_EQ(RunningTrees(Soldiers()[1]), std::vector<std::string>{"S1Room1"});
  EXPECT_TRUE(capture.contains("skipped a saved soldier"));

  prefs->setString("SoldierState", "[{not json");
  prefs->save();
  capture.clear();
  RestartGame();
  EXPECT_TRUE(Soldiers().empty());
  EXPECT_TRUE(capture.contains("not readable"));
  // The unreadable text is kept aside beside the bad record's copy, and both survive the next save.
  MarkGuide1Done();
  LoseFocus();
  EXPECT_EQ(std::get<std::string>(prefs->saved().at("SoldierState.corrupt")), R"([{"px":"5","py":"0","rank":"high"}])");
  // The first damaged copy already holds the plain .corrupt key, so the second goes to .corrupt2
  // and neither replaces the other.
  EXPECT_EQ(std::get<std::string>(prefs->saved().at("SoldierState.corrupt2")), "[{not json");
}

TEST_F(SoldierManagerTest, DamagedSoldierEntriesAreKeptAsideBeforeTheNextSaveDropsThem) {
  const std::string unreadable = R"({"px":"5","py":"0","rank":"high"})";
  const std::string noTree = R"({"px":"1","py":"2","treeState":99})";
  const std::string noPosition = R"({"px":"left","py":"2","treeState":18})";
  const std::string good = R"({"px":"3","py":"4","rank":0,"treeState":3})";
  prefs->setString("SoldierState", "[" + unreadable + "," + noTree + "," + noPosition + "," + good + "]");
  engine::Log::Capture capture;
  Start();
  // The soldier without a tree cannot resume; the one without a position starts where it is made.
  ASSERT_EQ(Soldiers().size(), 2u);
  EXPECT_EQ(RunningTrees(Soldiers()[0]), std::vector<std::string>{"DiningRoom"});
  EXPECT_EQ(RunningTrees(Soldiers()[1]), std::vector<std::string>{"S1Room1"});
  EXPECT_TRUE(capture.contains("names no tree"));
  auto kept = nlohmann::json::parse(std::get<std::string>(prefs->saved().at("SoldierState.corrupt")));
  // Three entries are kept although two soldiers load: the one with the bad position still plays,
  // but the next save would write a new position over its text.
  EXPECT_EQ(kept, nlohmann::json::parse("[" + unreadable + "," + noTree + "," + noPosition + "]"));
  // The next save writes the two soldiers only; the copy stays.
  MarkGuide1Done();
  LoseFocus();
  EXPECT_EQ(nlohmann::json::parse(std::get<std::string>(prefs->saved().at("SoldierState"))).size(), 2u);
  EXPECT_TRUE(prefs->saved().count("SoldierState.corrupt"));
}

// The copy kept aside is each damaged entry as a JSON value, whatever the form of its text: keys in order, a
// repeated key with its last value, escapes written afresh.
TEST_F(SoldierManagerTest, ADamagedEntryIsKeptAsItsValueNotItsText) {
  const std::string good = R"({"px":"3","py":"4","rank":0,"treeState":3})";
  struct Case {
    std::string entry;
    const char* kept;
  };
  // In the first entry the later px of 6 replaces 5. In the second the escaped digit is read as 5,
  // the escaped slash as a plain one, and 1e2 is written back as 100.0.
  const Case cases[] = {
      {R"( { "rank" : "high" , "py" : "0" , "px" : "5" , "px" : "6" , "more" : [ 1 , 2.50 ] } )",
       R"([{"more":[1,2.5],"px":"6","py":"0","rank":"high"}])"},
      {R"({"rank":"high","px":"\u0035\/\n","py":1e2})", R"([{"px":"5/\n","py":100.0,"rank":"high"}])"},
  };
  // The copy from the first case is still stored when the second runs, so the second lands under
  // the next key; the order of cases and keys belongs together.
  const char* backups[] = {"SoldierState.corrupt", "SoldierState.corrupt2"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    prefs->setString("SoldierState", "[" + cases[i].entry + "," + good + "]");
    prefs->save();
    if (i == 0)
      Start();
    else
      RestartGame();
    EXPECT_EQ(Soldiers().size(), 1u) << cases[i].entry;
    ASSERT_TRUE(prefs->saved().count(backups[i])) << cases[i].entry;
    EXPECT_EQ(std::get<std::string>(prefs->saved().at(backups[i])), cases[i].kept);
  }
}

// A number beyond a double makes the text as unreadable as a syntax error does: set aside, and the game goes on.
TEST_F(SoldierManagerTest, ANumberTooLargeToReadMakesTheListUnreadable) {
  const std::string text = R"([{"px":"3","py":"4","rank":0,"treeState":3},{"px":"1","py":"2","timer":1e400}])";
  prefs->setString("SoldierState", text);
  engine::Log::Capture capture;
  // The JSON library throws on 1e400, since a double ends near 1.8e308. That must be caught while
  // loading, or one number would stop the game from starting.
  ASSERT_NO_THROW(Start());
  EXPECT_TRUE(Soldiers().empty());
  EXPECT_TRUE(
      capture.contains("\"SoldierState\" is not readable, no soldier loaded: "
                       "[json.exception.out_of_range.406] number overflow parsing '1e400'"));
  EXPECT_EQ(std::get<std::string>(prefs->saved().at("SoldierState.corrupt")), text);
  StepSeconds(0.2);
  EXPECT_EQ(Soldiers().size(), 1u) << "recruiting goes on";
}

TEST_F(SoldierManagerTest, ARecruitTimerThatIsNoNumberIsKeptAsideAndRecruitingGoesOn) {
  // Subtracting from NaN leaves NaN, and no less-than test against zero holds for it, so a
  // countdown would never end.
  prefs->setFloat("createSoldierTimer", std::nanf(""));
  Start();
  StepSeconds(0.2);
  EXPECT_EQ(Soldiers().size(), 1u) << "a timer that never runs out would recruit nobody";
  EXPECT_TRUE(prefs->saved().count("createSoldierTimer.corrupt"));
}

TEST_F(SoldierManagerTest, ASoldierListStoredAsAnotherKindIsKeptAsideAndSaid) {
  prefs->setInt("SoldierState", 3);
  engine::Log::Capture capture;
  Start();
  EXPECT_TRUE(Soldiers().empty());
  // The copy keeps the stored kind, a 32-bit integer, and not a text made from it.
  EXPECT_EQ(prefs->saved().at("SoldierState.corrupt"), engine::Prefs::Value(std::int32_t(3)));
  EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "\"SoldierState.corrupt\""));
}

// A soldier's progress through a tree survives a save and reload: it resumes at its saved step and pays once.
class SoldierResumeTest : public SoldierManagerTest {
 protected:
  // The flag is static and outlives the test; left on, it would stop recruiting in tests that run
  // later in the same process.
  ~SoldierResumeTest() override { OpeningAnimMgr::IsRunOpeningAnim = false; }
  // Sequence 0 -> TestRecord 1 -> TestTimer 2 (3 s) -> TestPay 3 -> TestTimer 4 (3 s) -> TestPay 5 -> idle 6.
  void SetUp() override {
    // S1Room1 is the tree a Rank0 soldier starts in, so Pupil gets this one without naming it.
    engine::Trees::loadText(R"({"name":"S1Room1","root":{"task":"Sequence","children":[
        {"task":"TestRecord"},
        {"task":"TestTimer","fields":{"duration":3}},
        {"task":"TestPay"},
        {"task":"TestTimer","fields":{"duration":3}},
        {"task":"TestPay"},
        {"task":"Wait","fields":{"waitTime":1000}}]}})",
                            "S1Room1.json");
    MarkGuide1Done();
    OpeningAnimMgr::IsRunOpeningAnim = true;  // no recruits from the gate in between
  }
  SoldierControl* Pupil(SoldierManager* m) { return m->CreateSoldier(Gate, SoldierRank::Rank0, false, false); }
  static int PaidAt(int step) {
    int n = 0;
    // Each match adds 1. The @ before the number keeps step 3 from also matching 13.
    for (auto& p : Payments()) n += p.ends_with("@" + std::to_string(step));
    return n;
  }
};

TEST_F(SoldierResumeTest, SavedInsideATimerItResumesTheTimerAndPaysOnceAfterIt) {
  auto* mgr = Start();
  Pupil(mgr);
  StepSeconds(1.5);
  LoseFocus();
  auto saved = engine::json::parse<std::vector<SoldierSaveState>>(prefs->getString("SoldierState"), "t");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].treeStep, 2);
  EXPECT_NEAR(std::stof(saved[0].timer), 1.5, 0.05);

  RestartGame();
  ASSERT_EQ(Soldiers().size(), 1u);
  // 1.5 s before the save plus 1.3 s make 2.8, short of 3; another 0.4 s makes 3.2 and the payment
  // falls due. A timer begun afresh would stand at 1.7 by then, with nothing paid.
  StepSeconds(1.3);
  EXPECT_EQ(PaidAt(3), 0) << "the rest of the saved timer still runs";
  StepSeconds(0.4);
  EXPECT_EQ(PaidAt(3), 1);
  EXPECT_EQ(Soldiers()[0]->_treeStep, 4);
}

TEST_F(SoldierResumeTest, ASaveMadeUnderACommaDecimalCultureResumesWithTheSameTimerUnderTheInvariantOne) {
  auto* mgr = Start();
  Pupil(mgr);
  StepSeconds(1.5);
  float timerAtSave = 0;
  {
    // The scope closes before the restart, so the text is written in one culture and read in
    // another.
    engine::Culture::Scope comma(engine::Culture::commaDecimal());
    timerAtSave = Soldiers()[0]->Timer;
    LoseFocus();
  }
  ASSERT_GT(timerAtSave, 1.4f);
  RestartGame();
  ASSERT_EQ(Soldiers().size(), 1u);
  EXPECT_NEAR(Soldiers()[0]->Timer, timerAtSave, 1.0 / 60 + 1e-4) << "at most the first frame after the reload";
  // Stops 0.2 s short of the timer's end, then goes 0.2 s past it. With 1.5 s saved that is 1.3 s
  // and then 0.4 s.
  StepSeconds(3 - timerAtSave - 0.2);
  EXPECT_EQ(PaidAt(3), 0);
  StepSeconds(0.4);
  EXPECT_EQ(PaidAt(3), 1);
}

TEST_F(SoldierResumeTest, SavedAfterPayingItNeverPaysAgainEvenWhenSavedOnceMoreBeforeItsNextStep) {
  auto* mgr = Start();
  Pupil(mgr);
  StepSeconds(4);  // paid at 3, inside the second timer
  ASSERT_EQ(PaidAt(3), 1);
  LoseFocus();
  RestartGame();
  // Saved again at once after the reload, before any task has recorded a step in this run.
  LoseFocus();
  auto saved = engine::json::parse<std::vector<SoldierSaveState>>(prefs->getString("SoldierState"), "t");
  ASSERT_EQ(saved.size(), 1u);
  // No task has recorded a step yet, so the live step is still 0 and the save has to carry the
  // loaded 4 forward. Saving 0 would run step 3 again and pay twice.
  EXPECT_EQ(saved[0].treeStep, 4);
  RestartGame();
  StepSeconds(5);
  EXPECT_EQ(PaidAt(3), 1) << "never twice";
  EXPECT_EQ(PaidAt(5), 1) << "the next payment still comes, once";
}

TEST_F(SoldierResumeTest, SavedJustBeforePayingItPaysOnce) {
  auto* mgr = Start();
  auto* s = Pupil(mgr);
  // Inside the first timer with its time all but run out: the payment is the next step.
  StepSeconds(2.9);
  ASSERT_EQ(s->_treeStep, 2);
  LoseFocus();
  RestartGame();
  // The remaining 0.1 s runs out and the next timer of 3 s does not, so step 3 is the one payment
  // in reach.
  StepSeconds(1);
  EXPECT_EQ(PaidAt(3), 1);
}

}  // namespace
