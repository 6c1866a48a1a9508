/*
 * Takes a chapter record through its whole life: built from the tables on the first load, changed
 * by its setters, saved, reloaded, and asked for entries it does not have. The fixture's Load
 * comes first in each test, and Entry or Chapter then reach the loaded data. Many setters do more
 * than store a value: they move main tasks on, send host events, raise honor or announce a change,
 * so the tests compare those side effects as well. Lookups depend on DatasManager::CurrentScene,
 * and the tests separate operations that tolerate a missing record from those that throw.
 */
#include "data/records/BeanChapter.h"

#include <nlohmann/json.hpp>

#include "bridge/AdjustTokens.h"
#include "data/buildings/DataRunes.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/ChapterRunes.h"
#include "tests/data/ChapterFixture.h"
#include "tests/support/HostCallTail.h"

namespace {

// Stands in for the count of built dormitories. It starts without a value, so tests that don't set
// it have no count that could trigger the dormitory event.
struct FakeRoomCount : IRoomCount {
  std::optional<int> count;
  std::optional<int> BuiltDormitoryCount() const override { return count; }
};

class BeanChapterTest : public ChapterFixture {
 protected:
  // Tokens are set before any Load, because creating the chapter already sends the event of each
  // standing building that has one. The sword token belongs to building 5 and the shield token to
  // building 6.
  BeanChapterTest() {
    AdjustTokens::Set("Adjust_build_sword_act", "swd001");
    AdjustTokens::Set("Adjust_build_shield_act", "shd001");
    AdjustTokens::Set("Adjust_build3dormitories_act", "dorm03");
    GameServices::InstallRoomCount(&rooms);
  }
  // The service holds the address of a member. A destructor body runs before the members are
  // destroyed, so the pointer is withdrawn while rooms still exists.
  ~BeanChapterTest() override { GameServices::InstallRoomCount(nullptr); }

  void Listen() {
    ChangeNotify::DataModifyHandleSingle().connect(
        [this](ChangeNotifys k) { announced.push_back(std::to_string(int(k))); });
  }

  FakeRoomCount rooms;
  std::vector<std::string> announced;
};

// ---------------------------------------------------------------- the new chapter

TEST_F(BeanChapterTest, ANewGameCreatesChapterOneFromItsTablesUnderBeanChapter1) {
  Load();
  // The stored text is an object keyed by the chapter number as text, and chapter 1's key holds
  // the single entry "1".
  auto stored = nlohmann::json::parse(Text("BeanChapter1"));
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_TRUE(stored.contains("1"));
  EXPECT_EQ(DatasManager::PlayerGold(), 500);

  const ChapterAttr& c = Entry();
  EXPECT_EQ(c.ChapterSceneGroup, 1);
  EXPECT_EQ(c.ChapterPlayerGolds, 500);
  EXPECT_EQ(c.ChapterPlayerHonor, 10);
  EXPECT_EQ(c.ChapterPlayerSoliderSoul, 20);
  EXPECT_EQ(c.ChapterPlayerRunes, 30);
  EXPECT_FALSE(c.ChapterPlayerTavernBagExpand);
  EXPECT_EQ(c.ChapterAdventureCount, 7);  // adventure row 1's MaxLimit
  EXPECT_EQ(c.ChapterCurrentMainTask, 0);
  // Tasks and adventures have no default records: a task record appears when it is first asked
  // for, and adventures are added during play.
  EXPECT_TRUE(c.MainTaskAttr.empty());
  EXPECT_TRUE(c.AdventureAttr.empty());
  EXPECT_EQ(c.PublicityAttr.PublicityLv, 1);
  EXPECT_EQ(c.PublicityAttr.PublicityAdmissionsLv, -1);
  EXPECT_EQ(c.PublicityAttr.PublicityTime, engine::DateTime::minValue());
  EXPECT_EQ(c.MonsterAttr.MonsterGroup, 3);  // the last monster row's group
  EXPECT_EQ(c.MonsterAttr.MonsterLevel, 1);
}

TEST_F(BeanChapterTest, EveryBuildingStartsAtItsDefaultInTableOrder) {
  Load();
  struct Want {
    int group;
    bool built;
    int level, spaces, seats, timeLv;
  };
  // 1, 5 stand; 5 and 6 have seats and service times; 1 has desks; 20 has nothing at all.
  const Want want[] = {{1, true, 1, 1, 0, 0},   {5, true, 1, 0, 2, 1},   {6, false, 0, 0, 1, 1},
                       {9, false, 0, 0, 0, 0},  {11, false, 0, 0, 4, 0}, {12, false, 0, 0, 2, 0},
                       {13, false, 0, 0, 0, 0}, {20, false, 0, 0, 0, 0}, {26, false, 0, 0, 0, 0}};
  const auto& got = Entry().BuilderAttr;
  // Fatal on purpose: the loop below uses the same index for both lists, and with unequal lengths
  // it would read past the end of one of them.
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(want[i].group);
    EXPECT_EQ(got[i].BuilderGroup, want[i].group);
    EXPECT_EQ(got[i].BuilderHasBuilded, want[i].built);
    EXPECT_EQ(got[i].BuilderLevel, want[i].level);
    EXPECT_EQ(got[i].BaseBuilderHasSpaceNumber, want[i].spaces);
    EXPECT_EQ(got[i].FuncBuilderHasSeatNumber, want[i].seats);
    EXPECT_EQ(got[i].FuncBuilderLearnTimeLv, want[i].timeLv);
    // These fields start alike for every building, whatever its kind. The three advanced ones
    // start at 1 even for buildings that have no advancement models.
    EXPECT_EQ(got[i].FuncBuilderUnlockSkillNumber, 0);
    EXPECT_FALSE(got[i].FuncBuilderIsUnlockSpecialSkill);
    EXPECT_EQ(got[i].AdvancedBuilderExpLv, 1);
    EXPECT_EQ(got[i].AdvancedBuilderTimeLv, 1);
    EXPECT_EQ(got[i].AdvancedBuilderSeatNumber, 1);
  }
}

TEST_F(BeanChapterTest, FacilitiesDesksTeachersRunesAndModelsStartAtTheirDefaults) {
  Load();
  const ChapterAttr& c = Entry();
  // The number starts at 1 for locked facilities too, so it can't be used to tell whether one is
  // in use; the flag and the level show that.
  std::vector<std::tuple<int, int, bool, int, int>> facilities;
  for (const auto& f : c.FacilityAttr)
    facilities.emplace_back(f.FacilityOnBuildGroup, f.FacilityGroup, f.FacilityIsUnlock, f.FacilityNumber,
                            f.FacilityLevel);
  // "501,3" and "1101,1" unlock their facility at level 1; the level of the list is ignored.
  EXPECT_EQ(facilities, (std::vector<std::tuple<int, int, bool, int, int>>{{5, 501, true, 1, 1},
                                                                           {5, 502, false, 1, 0},
                                                                           {6, 601, false, 1, 0},
                                                                           {11, 1101, true, 1, 1},
                                                                           {11, 1102, false, 1, 0},
                                                                           {12, 1201, false, 1, 0},
                                                                           {13, 1301, false, 1, 0}}));

  // Indexes count from 0 while staff groups here count from 1, so group 1 has index 0. Each desk
  // starts at level 1, but just the first one is working.
  std::vector<std::tuple<int, int, int, int, bool>> desks;
  for (const auto& s : c.StaffAttr)
    desks.emplace_back(s.BuildGroup, s.StaffGroup, s.StaffIndex, s.StaffLevel, s.StaffDoJob);
  EXPECT_EQ(desks, (std::vector<std::tuple<int, int, int, int, bool>>{
                       {1, 1, 0, 1, true}, {1, 2, 1, 1, false}, {1, 3, 2, 1, false}}));

  // One record per teacher, from its level-1 row, not hired.
  ASSERT_EQ(c.TeacherAttr.size(), 2u);
  EXPECT_EQ(c.TeacherAttr[0].TeacherGroup, 1);
  EXPECT_EQ(c.TeacherAttr[0].BuildGroup, 5);
  EXPECT_EQ(c.TeacherAttr[1].TeacherGroup, 2);
  EXPECT_EQ(c.TeacherAttr[1].BuildGroup, 6);
  // The level is 0 although the record was made from the level-1 row: that row supplies the
  // building, not the teacher's state.
  for (const auto& t : c.TeacherAttr) {
    EXPECT_EQ(t.TeacherLv, 0);
    EXPECT_FALSE(t.TeacherUnLock);
  }

  ASSERT_EQ(c.RunesAttr.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(c.RunesAttr[std::size_t(i)].RunesGroup, i + 1);
    EXPECT_EQ(c.RunesAttr[std::size_t(i)].Level, 0);
  }

  std::vector<int> models;
  for (const auto& m : c.AdvancedModelAttr) {
    models.push_back(m.AdvancedModelGroup);
    EXPECT_EQ(m.AdvanceModelPeopleNum, 1);
    EXPECT_EQ(m.AdvanceModelTimeLv, 1);
    EXPECT_EQ(m.AdvanceModelExpLv, 1);
  }
  EXPECT_EQ(models, (std::vector<int>{901, 902, 903, 2601}));
}

TEST_F(BeanChapterTest, CreatingAChapterSendsTheFirstBuildEventOnlyForStandingBuildings) {
  Load();
  // Building 5 stands (sword token); 6 has a token too but is not built.
  std::vector<std::string> events;
  // Building 1 stands as well but adds no event here. The host is not cleared after Load, because
  // the calls made during creation are the ones under test.
  for (const auto& call : host.calls("OnEvent")) events.push_back(Tail(call, 3));
  EXPECT_EQ(events, (std::vector<std::string>{R"("","","swd001")"}));
}

TEST_F(BeanChapterTest, AnAdvancementHallWithoutModelsStopsTheChapterAndStoresNothing) {
  // Empties the model list of one advancement hall, which creation treats as broken table data,
  // not as a hall with no models.
  EditFixture("AdvancedBuilder", [](nlohmann::json& rows) { rows[1]["AdvancedModel"] = ""; });
  EXPECT_THROW(Load(), DataError);
  EXPECT_EQ(Text("BeanChapter1"), "");
  // Building 5 stands and has a token, so a count of 0 shows that no event goes out ahead of the
  // failure.
  EXPECT_EQ(host.count("OnEvent"), 0u);
}

TEST_F(BeanChapterTest, AMissingTableRowStopsTheChapterAndStoresNothing) {
  // Creation looks up adventure row 1 for its MaxLimit. Renaming the row makes that lookup fail,
  // with a different exception type than the DataError of a broken list.
  EditFixture("Adventure", [](nlohmann::json& rows) { rows[0]["Group"] = 2; });
  EXPECT_THROW(Load(), std::invalid_argument);
  EXPECT_EQ(Text("BeanChapter1"), "");
}

// ---------------------------------------------------------------- stored form, save and reload

TEST_F(BeanChapterTest, TheStoredRecordListsEveryFieldInDeclaredOrder) {
  Load();
  // ordered_json keeps the keys in the order of the text. The plain json type sorts them by name
  // and would hide a changed field order.
  auto stored = nlohmann::ordered_json::parse(Text("BeanChapter1"))["1"];
  std::vector<std::string> keys;
  for (auto it = stored.begin(); it != stored.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "MainTaskAttr", "RunesAttr", "TeacherAttr", "BuilderAttr", "FacilityAttr", "StaffAttr",
                      "AdvancedModelAttr", "PublicityAttr", "MonsterAttr", "AdventureAttr", "ChapterCurrentMainTask",
                      "ChapterSceneGroup", "ChapterPlayerGolds", "ChapterPlayerHonor", "ChapterPlayerSoliderSoul",
                      "ChapterPlayerRunes", "ChapterPlayerTavernBagExpand", "ChapterAdventureCount"}));
  std::vector<std::string> builder;
  for (auto it = stored["BuilderAttr"][0].begin(); it != stored["BuilderAttr"][0].end(); ++it)
    builder.push_back(it.key());
  EXPECT_EQ(builder,
            (std::vector<std::string>{"BuilderGroup", "BuilderHasBuilded", "BuilderLevel", "BaseBuilderHasSpaceNumber",
                                      "FuncBuilderHasSeatNumber", "FuncBuilderLearnTimeLv",
                                      "FuncBuilderUnlockSkillNumber", "FuncBuilderIsUnlockSpecialSkill",
                                      "AdvancedBuilderExpLv", "AdvancedBuilderTimeLv", "AdvancedBuilderSeatNumber"}));
  // Comparing the text fixes the date format too: an unset time is written as the minimum date,
  // not left out.
  EXPECT_EQ(stored["PublicityAttr"].dump(),
            R"({"PublicityLv":1,"PublicityAdmissionsLv":-1,"PublicityTime":"01/01/0001 00:00:00"})");
  EXPECT_EQ(stored["ChapterPlayerGolds"].dump(), "500.0");
}

TEST_F(BeanChapterTest, SaveAndReloadGiveBackTheSameRecordFieldForFieldAndPlayContinues) {
  Load();
  BeanChapter& c = Chapter();
  // These calls move values in nearly every list away from their defaults. A field lost in saving
  // would come back as its default and make the two texts differ.
  c.SetBuilderHasBuilded(6, true);
  c.SetBuilderLevel(6, 7);
  c.SetHasSeatNumber(5, 3);
  c.SetLearnTimeLv(6, 2);
  c.SetBuildSpecialSkillUnLock(5, true);
  c.SetFacilityLevel(1102, 1);
  c.SetStaffDoJob(1, 2, true);
  c.SetStaffLv(1, 2, 4);
  c.SetTeacherLevel(2, 1);
  c.SetRunesLevel(15, 2);
  c.SetMainTaskProgress(1, 0.5f);
  c.SetPublicityTime(engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
  c.SetPlayerTavernBagExpand(true);
  c.SetChapterCurrentMainTask(4);
  c.AddAdventure({"0123456789abcdef0123456789abcdef", 1, 1, 1, 250.5, 0, 12, 2});
  // Set through the manager, not through c, yet it ends up in the same chapter record and is saved
  // with it.
  DatasManager::SetPlayerGold(1234.5);
  const std::string before = engine::json::write(Chapter().ChapterAttrs);

  SaveAndReload();
  // Chapter() is asked again after the reload instead of using c, since a load puts a new record
  // in place.
  EXPECT_EQ(engine::json::write(Chapter().ChapterAttrs), before);
  EXPECT_EQ(Chapter().GetBuilderLevel(6), 7);
  EXPECT_EQ(DatasManager::PlayerGold(), 1234.5);
  EXPECT_EQ(Chapter().GetPublicityTime(), engine::DateTime::fromParts(2024, 3, 7, 18, 5, 9));
  EXPECT_EQ(ChapterRunes::Level(15), 2);  // the reloaded record is the rune source

  // Play goes on from the reloaded state: a staffed desk and a building level move their tasks on.
  Chapter().SetStaffLv(1, 2, 5);
  EXPECT_EQ(Chapter().GetStaffLv(1, 2), 5);
  Chapter().SetBuilderLevel(5, 3);
  EXPECT_TRUE(Chapter().GetMainTaskFinish(1));
  SaveAndReload();
  EXPECT_TRUE(Chapter().GetMainTaskFinish(1));
  EXPECT_EQ(Chapter().GetBuilderLevel(5), 3);
}

TEST_F(BeanChapterTest, AStoredTextWithoutTheCurrentChapterActsAsAMissingEntryAndAddsNone) {
  // The text under chapter 1's key is valid but holds just an entry for chapter 2. The load
  // accepts it as it is and does not fill in chapter 1 from the tables.
  prefs->setString("BeanChapter1", R"({"2":{"ChapterPlayerGolds":77.0}})");
  Load();
  BeanChapter& c = Chapter();
  EXPECT_EQ(c.ChapterAttrs.size(), 1u);
  EXPECT_EQ(c.GetPlayerGolds(), 0);
  // Has no entry to write to and does nothing: it neither creates entry "1" nor touches the 77 of
  // chapter 2.
  c.SetPlayerGolds(5);
  EXPECT_EQ(c.ChapterAttrs.at("2").ChapterPlayerGolds, 77);
  EXPECT_EQ(c.ChapterAttrs.size(), 1u);
}

// ---------------------------------------------------------------- missing entries and records

TEST_F(BeanChapterTest, WithTheCurrentChapterMissingGettersGiveDefaultsSettersDoNothingAndLookupsLog) {
  Load();
  // Entries are looked up by CurrentScene at each call, so moving it to 2 after loading chapter 1
  // makes the entry missing without any change to the data.
  DatasManager::CurrentScene = 2;
  BeanChapter& c = Chapter();
  engine::Log::Capture log;
  EXPECT_EQ(c.GetPlayerGolds(), 0);
  c.SetPlayerGolds(5);
  c.SetPublicityLv(3);
  EXPECT_EQ(c.GetPublicityTime(), engine::DateTime::minValue());
  EXPECT_EQ(c.GetBuilderLevel(5), 0);
  EXPECT_FALSE(c.GetBuilderHasBuilded(5));
  EXPECT_EQ(c.GetRunesLevel(5), 0);
  EXPECT_EQ(c.GetStaffAttr(1, 2), nullptr);
  // StaffIdx is a type of its own, so this call searches by desk index, where a plain number would
  // be taken as a staff group.
  EXPECT_EQ(c.GetStaffAttr(1, StaffIdx{1}), nullptr);
  EXPECT_EQ(c.GetMainTaskAttr(3), nullptr);
  EXPECT_EQ(c.GetRunesAttr(4), nullptr);
  EXPECT_EQ(c.GetAllAdventureAttrs(), nullptr);
  // The list by building answers with an empty optional, where the single-record lookups answer
  // with a null pointer.
  EXPECT_FALSE(c.GetFacilityAttrsByBuild(5).has_value());
  // Teacher and task queries and the building level setter have no default to fall back on and
  // throw, unlike the gold and office setters above, which silently do nothing.
  EXPECT_THROW(c.GetTeacherLevel(1), NullReferenceException);
  EXPECT_THROW(c.GetMainTaskFinish(1), NullReferenceException);
  EXPECT_THROW(c.SetBuilderLevel(5, 2), NullReferenceException);
  for (const char* line : {"buildGroup = 1, staffGroup = 2", "buildGroup = 1, staffIdx = 1", "taskGroup = 3",
                           "runeGroup = 4", "currentScene = 2", "teacherGroup = 1"})
    EXPECT_TRUE(log.contains(line)) << line;
  // Back in chapter 1 the values are still 500 and 1, so the ignored setters wrote nothing to the
  // other chapter either.
  DatasManager::CurrentScene = 1;
  EXPECT_EQ(c.GetPlayerGolds(), 500);
  EXPECT_EQ(c.GetPublicityLv(), 1);
}

TEST_F(BeanChapterTest, OnlyTheTolerantOperationsAcceptAGroupWithoutARecord) {
  Load();
  BeanChapter& c = Chapter();
  EXPECT_EQ(c.GetBuilderAttr(99), nullptr);
  EXPECT_FALSE(c.GetBuilderHasBuilded(99));
  EXPECT_EQ(c.GetBuilderLevel(99), 0);
  // Spaces of an unknown building read as 0, but asking for its seats throws, as the list below
  // shows. Callers can't treat the two getters alike.
  EXPECT_EQ(c.GetHasSpaceNumber(99), 0);
  EXPECT_EQ(c.GetRunesLevel(99), 0);
  c.SetRunesLevel(99, 3);  // nothing to store
  EXPECT_EQ(c.GetRunesLevel(99), 0);

  // Each call is wrapped, so that one throw doesn't end the test and each of them is checked.
  // Index 3 for the desk is the first past the end, as building 1 has the indexes 0 to 2.
  const std::function<void()> required[] = {
      [&] { c.GetHasSeatNumber(99); },     [&] { c.SetBuilderLevel(99, 1); }, [&] { c.SetBuilderHasBuilded(99, true); },
      [&] { c.GetLearnTimeLv(99); },       [&] { c.GetFacilityLevel(9999); }, [&] { c.SetFacilityNumber(9999, 1); },
      [&] { c.GetStaffDoJob(1, 9); },      [&] { c.GetStaffLvByIdx(1, 3); },  [&] { c.GetTeacherLevel(9); },
      [&] { c.SetTeacherUnLock(9, true); }};
  for (std::size_t i = 0; i < std::size(required); ++i) {
    // The lambdas have no names, so the position in the list is what tells which call failed.
    SCOPED_TRACE(i);
    EXPECT_THROW(required[i](), NullReferenceException);
  }
}

TEST_F(BeanChapterTest, GroupsGivenAsTextNameTheSameRecordsAndATextThatIsNoNumberIsAFormatFailure) {
  Load();
  BeanChapter& c = Chapter();
  // Compares addresses, which proves that text, whole-number and floating forms of a group reach
  // the same stored record, not an equal copy.
  EXPECT_EQ(c.GetBuilderAttr("5"), c.GetBuilderAttr(5));
  EXPECT_EQ(c.GetBuilderAttr(5.0), c.GetBuilderAttr(5));
  c.SetFacilityLevel("1102", 2);
  EXPECT_EQ(c.GetFacilityLevel(1102), 2);
  EXPECT_THROW(c.GetBuilderLevel("five"), std::invalid_argument);
}

// ---------------------------------------------------------------- buildings

TEST_F(BeanChapterTest, BuildingABuildingGrantsItsHonorSendsItsEventsAndChecksNewBuildings) {
  Load();
  Listen();
  host.clear();
  // Building 6 is not standing and has level 0, so this call raises the level to 1 and grants its
  // award: honor goes from 10 to 10 + 8 = 18, and the same 8 fly as icons.
  Chapter().SetBuilderHasBuilded(6, true);
  EXPECT_TRUE(Chapter().GetBuilderHasBuilded(6));
  EXPECT_EQ(Chapter().GetBuilderLevel(6), 1);
  EXPECT_EQ(DatasManager::PlayerHonor(), 18);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"ui_crystal"}));
  EXPECT_EQ(flyIcons.flown, (std::vector<std::pair<IconType, std::int64_t>>{{IconType::Honor, 8}}));
  ASSERT_EQ(host.count("OnEvent"), 1u);
  EXPECT_EQ(Tail(host.calls("OnEvent")[0], 1), R"("shd001")");
  ASSERT_EQ(host.count("Event_starup"), 1u);
  EXPECT_EQ(Tail(host.calls("Event_starup")[0], 1), R"("6")");
  ASSERT_EQ(host.count("Event_build"), 1u);
  EXPECT_EQ(Tail(host.calls("Event_build")[0], 1), R"("6")");
  // Listen came after Load, so the list holds just what the build announced: one honor change. The
  // build itself has no kind of its own here.
  EXPECT_EQ(announced, (std::vector<std::string>{std::to_string(int(ChangeNotifys::HonorChange))}));
  EXPECT_DOUBLE_EQ(Chapter().GetMainTaskProgress(5), 1);  // one of "6;11;20" stands
}

TEST_F(BeanChapterTest, ABuildingWithoutHonorAwardRaisesNoHonorButStillChecksNewBuildings) {
  Load();
  host.clear();
  Chapter().SetBuilderHasBuilded(11, true);
  // Without an award the honor setter has nothing to do, and the two start and build reports stay
  // away as well. The task check is independent of both, so task 5 still counts this building.
  EXPECT_EQ(DatasManager::PlayerHonor(), 10);
  EXPECT_EQ(host.count("Event_starup"), 0u);
  EXPECT_EQ(host.count("Event_build"), 0u);
  EXPECT_TRUE(flyIcons.flown.empty());
  EXPECT_DOUBLE_EQ(Chapter().GetMainTaskProgress(5), 1);
}

TEST_F(BeanChapterTest, MarkingAStandingBuildingBuiltKeepsItsLevel) {
  Load();
  // Level 5 makes the check meaningful: at level 1 nobody could tell a kept level from one that
  // was set to 1 again.
  Chapter().SetBuilderLevel(5, 5);
  Chapter().SetBuilderHasBuilded(5, true);
  EXPECT_EQ(Chapter().GetBuilderLevel(5), 5);
}

TEST_F(BeanChapterTest, UnbuildingLeavesTheLevelAndSendsNothing) {
  Load();
  Chapter().SetBuilderLevel(5, 4);
  // Cleared after the level change, so the empty list below speaks for the unbuilding alone.
  host.clear();
  Chapter().SetBuilderHasBuilded(5, false);
  EXPECT_FALSE(Chapter().GetBuilderHasBuilded(5));
  EXPECT_EQ(Chapter().GetBuilderLevel(5), 4);
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(BeanChapterTest, TheThreeDormitoriesEventIsSentOncePerDeviceOnceThreeStand) {
  Load();
  host.clear();
  // The event depends on the count given by the service, not on which groups are built here. At 2
  // nothing is sent, building 12 at 3 sends it, and building 13 at the same count does not send it
  // again.
  rooms.count = 2;
  Chapter().SetBuilderHasBuilded(11, true);
  EXPECT_EQ(host.count("OnEvent"), 0u);  // building 11 has no token of its own here
  rooms.count = 3;
  Chapter().SetBuilderHasBuilded(12, true);
  Chapter().SetBuilderHasBuilded(13, true);
  ASSERT_EQ(host.count("OnEvent"), 1u);
  EXPECT_EQ(Tail(host.calls("OnEvent")[0], 1), R"("dorm03")");
}

// ---------------------------------------------------------------- facilities

TEST_F(BeanChapterTest, RaisingAFacilityLevelUnlocksItAndChecksFacilityTasks) {
  Load();
  BeanChapter& c = Chapter();
  EXPECT_FALSE(c.GetFacilityIsUnlock(502));
  // 501 is unlocked from the start, so raising 502 from level 0 completes the pair that task 8
  // asks for.
  c.SetFacilityLevel(502, 2);
  EXPECT_TRUE(c.GetFacilityIsUnlock(502));
  EXPECT_EQ(c.GetFacilityLevel(502), 2);
  EXPECT_TRUE(c.GetMainTaskFinish(8));  // "501;502" both unlocked
  auto byBuild = c.GetFacilityAttrsByBuild(11);
  ASSERT_TRUE(byBuild.has_value());
  ASSERT_EQ(byBuild->size(), 2u);
  // Same addresses: a change made through this list goes straight into the stored record.
  EXPECT_EQ((*byBuild)[0], c.GetFacilityAttr(1101));  // the stored records themselves
  EXPECT_EQ(c.GetFacilityOnBuildGroup(1102), 11);
}

// A facility added to the tables after a game was saved: the old save loads with it locked at level 0, keeps what
// it had, and the building's income counts on.
TEST_F(BeanChapterTest, ASaveOlderThanAFacilityGetsItLockedAndKeepsTheRest) {
  Load();
  Chapter().SetFacilityLevel(1301, 2);
  // Taken with 1301 at level 2 before the tables change, as the amount that the older save must
  // still give afterwards.
  const double income = Chapter().GetFacilityIncome(13);
  manager->SaveBeanEntity();
  EditFixture("Facility", [](nlohmann::json& rows) {
    // The last row just gives the variable a value to start with; the loop replaces it with the
    // row of 1301, so the new facility has valid columns throughout. The row is added after the
    // loop, because growing the array inside it would invalidate the iteration.
    nlohmann::json extra = rows.back();
    for (auto& r : rows)
      if (r["Group"] == 1301) extra = r;
    extra["Group"] = 1302;
    rows.push_back(extra);
  });
  // A facility belongs to a building through the building's own list, so the new group has to be
  // named there as well as have a row.
  EditFixture("Builder", [](nlohmann::json& rows) {
    for (auto& r : rows)
      if (r["Group"] == 13) r["Facility"] = "1301;1302";
  });
  Restart();
  Load();
  ASSERT_NE(Chapter().GetFacilityAttr(1302), nullptr);
  EXPECT_EQ(Chapter().GetFacilityOnBuildGroup(1302), 13);
  EXPECT_EQ(Chapter().GetFacilityLevel(1302), 0);
  EXPECT_FALSE(Chapter().GetFacilityIsUnlock(1302));
  EXPECT_EQ(Chapter().GetFacilityLevel(1301), 2);
  // The added facility is locked and contributes nothing, so the sum stays exactly as before.
  EXPECT_DOUBLE_EQ(Chapter().GetFacilityIncome(13), income);
  EXPECT_EQ(Chapter().GetFacilityAttrsByBuild(13)->size(), 2u);
}

// The expected incomes rest on the list "10;20;30" of facility 1101, the one facility of building
// 11 that can be unlocked in these cases.
struct IncomeCase {
  const char* name;
  bool unlocked;
  int level;
  bool package;    // online package 11 (+50 %) bought
  int doubleTime;  // seconds of advert boost left
  double income;
};

class FacilityIncome : public BeanChapterTest, public ::testing::WithParamInterface<IncomeCase> {};

TEST_P(FacilityIncome, SumsTheFirstLevelEntriesOfEachUnlockedFacility) {
  const IncomeCase& p = GetParam();
  Load();
  // The record is written directly, since SetFacilityLevel also unlocks a facility when it raises
  // it from 0. The locked case at level 2 could not be set up through the setter.
  FacilityAttr* f = Chapter().GetFacilityAttr(1101);  // InCome "10;20;30"; 1102 stays locked
  f->FacilityIsUnlock = p.unlocked;
  f->FacilityLevel = p.level;
  Shop().SetShopPacakgeIsBuy(11, p.package);
  Player().SetDoubleIncomeTime(p.doubleTime);
  EXPECT_DOUBLE_EQ(Chapter().GetFacilityIncome(11), p.income);
  // The manager's own figure must already contain the same package and boost factors, so neither
  // caller may apply them a second time.
  EXPECT_DOUBLE_EQ(manager->DormitoryInCome(11), p.income);
}

// Level 2 sums the first two entries, 10 + 20 = 30. Level 5 runs out of entries and stops at 10 +
// 20 + 30 = 60. The package gives 30 * 1.5 = 45 and the boost 30 * 2 = 60. With both active the
// result is 45, not 90: the factors don't multiply, and the package wins even though it is the
// smaller one.
INSTANTIATE_TEST_SUITE_P(BeanChapter, FacilityIncome,
                         ::testing::Values(IncomeCase{"LevelTwo", true, 2, false, 0, 30},
                                           IncomeCase{"PastTheList", true, 5, false, 0, 60},
                                           IncomeCase{"LevelZero", true, 0, false, 0, 0},
                                           IncomeCase{"Locked", false, 2, false, 0, 0},
                                           IncomeCase{"OnlinePackage", true, 2, true, 0, 45},
                                           IncomeCase{"AdvertBoost", true, 2, false, 60, 60},
                                           IncomeCase{"PackageReplacesBoost", true, 2, true, 60, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeanChapterTest, FacilityIncomeOfABuildingWithoutFacilitiesIsAnError) {
  Load();
  // Building 1 has no facilities in the tables, which is a different case from locked ones: those
  // give 0, this throws.
  EXPECT_THROW(Chapter().GetFacilityIncome(1), NullReferenceException);
}

// ---------------------------------------------------------------- staff desks and teachers

TEST_F(BeanChapterTest, DesksAreFoundByStaffGroupOrIndexAndStaffingChecksUnlockBeforeCount) {
  Load();
  BeanChapter& c = Chapter();
  // Group 3 sits at index 2, and both lookups return the same record.
  EXPECT_EQ(c.GetStaffAttr(1, 3), c.GetStaffAttr(1, StaffIdx{2}));
  EXPECT_EQ(c.GetAllStaff()->size(), 3u);
  host.clear();
  c.SetStaffDoJob(1, 2, false);
  // Checking a task would create its record, so an empty list proves that clearing the flag runs
  // no check at all.
  EXPECT_TRUE(c.Current()->MainTaskAttr.empty());  // false checks nothing
  // Desk 1 has been working since creation, so staffing desk 2 makes two and satisfies both tasks
  // in one call. The order of the events shows which check ran first.
  c.SetStaffDoJob(1, 2, true);
  // Task 11 (staff 2 works) finishes before task 9 (two desks work).
  std::vector<std::string> finished;
  for (const auto& call : host.calls("Event_task")) finished.push_back(Tail(call, 2));
  EXPECT_EQ(finished, (std::vector<std::string>{R"("11","task_11")", R"("9","task_9")"}));
  c.SetStaffLv(1, 2, 3);
  EXPECT_EQ(c.GetStaffLvByIdx(1, 1), 3);
  EXPECT_TRUE(c.GetMainTaskFinish(10));
}

TEST_F(BeanChapterTest, TeachersUnlockWithTheirFirstLevelAndAddTheirTableBonuses) {
  Load();
  BeanChapter& c = Chapter();
  EXPECT_EQ(c.GetTeacherSuccessOddAddition(1), 0);
  // Speed-up is asked by building, and 5 is the one teacher 1 belongs to. Success and income are
  // asked by teacher group.
  EXPECT_EQ(c.GetTeacherSpeedUp(5), 0);
  EXPECT_EQ(c.GetTeacherIncomeAddition(1), 5);  // the level-0 row: an unhired teacher's income
  // Going straight from 0 to 2 counts as the first level as well: what unlocks the teacher is
  // leaving level 0, not reaching level 1.
  c.SetTeacherLevel(1, 2);
  EXPECT_TRUE(c.GetTeacherUnLock(1));
  EXPECT_EQ(c.GetTeacherLevel(1), 2);
  EXPECT_EQ(c.GetTeacherSuccessOddAddition(1), 12);
  EXPECT_EQ(c.GetTeacherSpeedUp(5), 6);
  EXPECT_EQ(c.GetTeacherIncomeAddition(1), 20);
  // Clearing the flag by hand leaves the level at 2, so the next call goes from 2 to 1 and must
  // not unlock again.
  c.SetTeacherUnLock(1, false);
  c.SetTeacherLevel(1, 1);  // not a first level: the flag stays as set
  EXPECT_FALSE(c.GetTeacherUnLock(1));
  // The setter stores the level without looking at the table. The missing row comes to light
  // later, when a bonus is read, so a caller has to keep to the levels the table has.
  c.SetTeacherLevel(2, 3);  // the table has no level 3 for teacher 2
  EXPECT_THROW(c.GetTeacherIncomeAddition(2), DataError);
}

// ---------------------------------------------------------------- runes

TEST_F(BeanChapterTest, RuneLevelsFeedTheRuneBonusesOfTheTables) {
  Load();
  EXPECT_EQ(DataRunes::ChapterBonus(5), 0);
  // The level travels from the chapter record through ChapterRunes into the table lookup of
  // DataRunes, which is why the bonus changes from 0 to 20 with no further call.
  Chapter().SetRunesLevel(5, 2);
  EXPECT_EQ(Chapter().GetRunesAttr(5)->Level, 2);
  EXPECT_EQ(ChapterRunes::Level(5), 2);
  EXPECT_EQ(DataRunes::ChapterBonus(5), 20);
}

// ---------------------------------------------------------------- main-quest tasks

TEST_F(BeanChapterTest, ATaskRecordIsCreatedOnFirstAskFromItsRow) {
  Load();
  BeanChapter& c = Chapter();
  // Even this question creates the record of task 3, so the lookup after it finds one that is
  // already there.
  EXPECT_FALSE(c.GetMainTaskFinish(3));
  const MainTaskAttr* t = c.GetMainTaskAttr(3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TaskType, 1);  // the row's RewardType
  EXPECT_EQ(t->Mask, 1);
  EXPECT_EQ(t->ProgressVal, 0);
  EXPECT_EQ(c.GetMainTaskAttr(3), t);  // found, not made again
  // Task 99 has no row, yet it gets a record too, marked with -1 in both fields. That is the
  // second of the two records counted at the end.
  const MainTaskAttr* none = c.GetMainTaskAttr(99);
  EXPECT_EQ(none->TaskType, -1);
  EXPECT_EQ(none->Mask, -1);
  EXPECT_EQ(c.Current()->MainTaskAttr.size(), 2u);
}

TEST_F(BeanChapterTest, ACollectedRewardStaysCollectedWhenTheTaskIsFinishedAgain) {
  Load();
  BeanChapter& c = Chapter();
  // A reward can be marked as collected once its task is finished; before that the call leaves the
  // flag false.
  c.SetMainTaskGetReward(6, true);  // not finished: nothing to collect
  EXPECT_FALSE(c.GetMainTaskAttr(6)->IsGetReward);
  host.clear();
  c.SetMainTaskFinish(6, true);
  EXPECT_EQ(host.count("Event_task"), 1u);
  c.SetMainTaskGetReward(6, true);
  EXPECT_TRUE(c.GetMainTaskGetReward(6));
  // Finishing a finished task changes nothing: the reward stays collected, so it can't be taken
  // twice, and no second event is sent.
  c.SetMainTaskFinish(6, true);
  EXPECT_TRUE(c.GetMainTaskGetReward(6));
  EXPECT_EQ(host.count("Event_task"), 1u);
  // Reopening is a real change of state. It clears the reward flag and sends an event of its own,
  // which makes two in all.
  c.SetMainTaskFinish(6, false);  // reopened: its reward starts afresh
  EXPECT_FALSE(c.GetMainTaskAttr(6)->IsGetReward);
  EXPECT_EQ(host.count("Event_task"), 2u);
}

// ---------------------------------------------------------------- adventures and chapter values

TEST_F(BeanChapterTest, RemovingAnAdventureRemovesEveryRecordWithItsUuid) {
  Load();
  BeanChapter& c = Chapter();
  AdventureAttr a{"aa", 1, 0, 1, 10, 0, 5, 1}, b{"bb", 1, 0, 1, 10, 0, 5, 2};
  c.AddAdventure(a);
  c.AddAdventure(b);
  c.AddAdventure(a);
  // The argument is a reference into the list being changed. The other "aa" record at the end of
  // the list shows that the match still works after the front record, and with it the argument,
  // has gone.
  c.RemoveAdventure(c.GetAllAdventureAttrs()->front());  // a stored record may name itself
  ASSERT_EQ(c.GetAllAdventureAttrs()->size(), 1u);
  EXPECT_EQ(c.GetAllAdventureAttrs()->front().UUID, "bb");
}

TEST_F(BeanChapterTest, TheOfficeSettersAnnounceTheirChangeAndTheLevelMovesOfficeTasks) {
  Load();
  Listen();
  BeanChapter& c = Chapter();
  // Each office setter announces its own kind, so the order of the list follows the order of the
  // two calls.
  c.SetPublicityAdmissionsLv(2);
  c.SetPublicityLv(2);
  EXPECT_EQ(c.GetPublicityAdmissionsLv(), 2);
  EXPECT_EQ(announced, (std::vector<std::string>{std::to_string(int(ChangeNotifys::PublicitySelectType)),
                                                 std::to_string(int(ChangeNotifys::PublicityLv))}));
  EXPECT_TRUE(c.GetMainTaskFinish(2));  // task "4" follows the office level
  c.AddPlayerGolds(2.5);
  // A negative amount subtracts: 30 - 5 = 25, just as gold goes from 500 to 502.5 with its
  // fraction kept.
  c.AddPlayerRunes(-5);
  EXPECT_EQ(c.GetPlayerGolds(), 502.5);
  EXPECT_EQ(c.GetPlayerRunes(), 25);
  c.SetChapterAdventureCount(3);
  EXPECT_EQ(c.ChapterAdventureCount(), 3);
}

}  // namespace
