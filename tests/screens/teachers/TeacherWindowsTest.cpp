// The teacher list and the office in the running game: the list leads to a classroom's teacher tab, the office
// hires and promotes in the currency of the teacher's row.
#include "core/windows/WindowRegistry.h"
#include "data/buildings/DataTeacher.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/teachers/TeacherListWindow.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

class TeacherWindowsTest : public GameWindowsFixture {
 protected:
  void OpenList() {
    // An ASSERT inside this helper ends the helper and not the test, so a failed opening shows up
    // again in the checks that follow the call.
    ASSERT_TRUE(WindowRegistry::ShowWindow("TeacherListWindow", {17}));
    runtime->step(0.05);
  }
  void OpenOffice() {
    ASSERT_TRUE(WindowRegistry::ShowWindow("OfficeWindow", {17}));
    runtime->step(0.05);
  }
};

TEST_F(TeacherWindowsTest, ATapOnTheOfficeOpensTheTeacherList) {
  ASSERT_TRUE(started);
  RoomBase* office = BuildMgr::Instance->GetBuild(17);
  ASSERT_NE(office, nullptr);
  // The built flag is written straight into the chapter data. The step after it gives the office
  // an update with the flag set before the tap arrives.
  Chapter().SetBuilderHasBuilded(17, true);
  runtime->step(0.1);
  engine::Input::tap(office->gameObject());
  runtime->step(1.0 / 60);
  runtime->step(0.05);
  ASSERT_TRUE(TeacherListWindow::Instance->IsWindowShowed);
  EXPECT_EQ(TeacherListWindow::Instance->BuildID, 17);
  EXPECT_EQ(TextOf("TeacherListWindow:Panel/Content/TeacherItem_1/UnLockState/UnLockTeacherName"),
            ResourcesManager::Text(DatasManager::GetUserData<DataTeacher>()->GetTeacherName(1)));
  // Its office button leads on to the teachers' cards.
  Tap("TeacherListWindow:Panel/Header/OfficeBtn");
  runtime->step(0.1);
  EXPECT_TRUE(OfficeWindow::Instance->IsWindowShowed);
  EXPECT_FALSE(TeacherListWindow::Instance->IsWindowShowed);
}

TEST_F(TeacherWindowsTest, AListRowLeadsToTheTeacherTabOfItsClassroom) {
  ASSERT_TRUE(started);
  // Precondition of the row checks below: teacher 1 belongs to classroom 5, and the row offers its
  // UnLock button because that classroom stands.
  ASSERT_TRUE(Chapter().GetBuilderHasBuilded(5));
  OpenList();
  const std::string row = "TeacherListWindow:Panel/Content/TeacherItem_1";
  ASSERT_TRUE(Shown(row)) << "one row per teacher";
  EXPECT_TRUE(Shown(row + "/UnLock")) << "built classroom, teacher not hired";
  EXPECT_FALSE(Shown(row + "/InComeGo"));
  Tap(row + "/UnLock");
  runtime->step(0.1);
  EXPECT_FALSE(TeacherListWindow::Instance->IsWindowShowed);
  ASSERT_TRUE(TrainingRoomWindow::Instance->IsWindowShowed);
  EXPECT_EQ(TrainingRoomWindow::Instance->BuildID, 5);
  EXPECT_TRUE(Node("Panel/viewTeacher")->activeSelf());
  EXPECT_FALSE(Node("Panel/viewRoom")->activeSelf());
}

TEST_F(TeacherWindowsTest, AHiredTeacherShowsItsIncomeMultiplierAndOnlyTheNextClassroomIsDisclosed) {
  ASSERT_TRUE(started);
  Chapter().SetTeacherLevel(1, 2);  // income +20 percent
  OpenList();
  const std::string row = "TeacherListWindow:Panel/Content/TeacherItem_";
  EXPECT_FALSE(Shown(row + "1/UnLock"));
  EXPECT_TRUE(Shown(row + "1/InComeGo"));
  // The multiplier is one plus the bonus: 20 percent gives 1 + 20/100 = 1.2. The leading space
  // belongs to the expected text.
  EXPECT_EQ(TextOf(row + "1/InComeGo/InComeNumber"), " x 1.2");
  // The first classroom of the table that is not built discloses its teacher; later ones stay unknown.
  int next = 0;
  // Table order decides which classroom counts as next, so the search stops at the first unbuilt
  // row of BuildType 1, whatever its group number is.
  for (const auto& b : Builder().GetAllBuilder())
    if (b.BuildType == 1 && !Chapter().GetBuilderHasBuilded(b.Group)) {
      next = b.Group;
      break;
    }
  ASSERT_NE(next, 0);
  const auto& teachers = *DatasManager::GetUserData<DataTeacher>();
  int disclosed = 0, unknown = 0;
  for (const auto& t : teachers.GetAllTeachers()) {
    // A teacher has one row per level. Taking the level 1 row visits a teacher once, and teachers
    // whose classroom stands are skipped because their rows are not in the locked state.
    if (t.Level != 1 || Chapter().GetBuilderHasBuilded(t.NeedBuilder)) continue;
    const std::string r = row + std::to_string(t.Group) + "/LockState/";
    SCOPED_TRACE(r);
    EXPECT_EQ(Shown(r + "UnlockGo"), t.NeedBuilder == next);
    EXPECT_EQ(Shown(r + "UnKonwGo"), t.NeedBuilder != next);
    (t.NeedBuilder == next ? disclosed : unknown)++;
  }
  EXPECT_EQ(disclosed, 1);
  // Without at least one unknown teacher, the UnKonwGo check above would never have been tried on
  // a row that should show it.
  EXPECT_GT(unknown, 0);
}

TEST_F(TeacherWindowsTest, TheOfficeHiresInGoldAndPromotesInGemsAsTheRowsSay) {
  ASSERT_TRUE(started);
  // Teacher 1: hire 300 gold, level 1 to 2 costs 20 gems and needs classroom level 10.
  DatasManager::SetPlayerGold(300);
  // 25 gems cover the later promotion price of 20, so the refusal at classroom level 9 cannot come
  // from a lack of gems.
  DatasManager::SetPlayerGems(25);
  OpenOffice();
  const std::string card = "OfficeWindow:Panel/List/Viewport/Content/OfficeItem_1";
  ASSERT_TRUE(Shown(card + "/Lock/UnLockBtn"));
  Tap(card + "/Lock/UnLockBtn");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerGold(), 0);
  EXPECT_EQ(DatasManager::PlayerGems(), 25) << "hired in gold, not gems";
  EXPECT_EQ(sounds.count("ui_card_play"), 1);
  EXPECT_TRUE(Shown(card + "/UnLock"));

  // Below the classroom level the promotion does nothing.
  Chapter().SetBuilderLevel(5, 9);
  Tap("OfficeWindow:Panel/Header/Close");  // refresh against the new level
  runtime->step(0.5);
  OpenOffice();
  ASSERT_TRUE(Shown(card + "/UnLock/LvUpBtn"));
  Tap(card + "/UnLock/LvUpBtn");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 1);
  EXPECT_EQ(DatasManager::PlayerGems(), 25);

  // The level changes while the window stays open. The next tap must already pass the classroom
  // condition, since it is the gem tip that answers it.
  Chapter().SetBuilderLevel(5, 10);
  DatasManager::SetPlayerGems(19);
  Tap(card + "/UnLock/LvUpBtn");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 1) << "one gem short";
  EXPECT_EQ(tips.shown.back(), InfoIconEnum::GEMS);
  DatasManager::SetPlayerGems(20);
  Tap(card + "/UnLock/LvUpBtn");
  EXPECT_EQ(Chapter().GetTeacherLevel(1), 2);
  EXPECT_EQ(DatasManager::PlayerGems(), 0);
  // Three promotion taps were made and one was paid; the two refused ones report no gem use.
  EXPECT_EQ(host.count("Event_gem_use"), 1u);
}

TEST_F(TeacherWindowsTest, AnOfficeHireIsReportedOnCloseWithTheClassroomOfTheTeacher) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerGold(1000);
  OpenOffice();
  Tap("OfficeWindow:Panel/List/Viewport/Content/OfficeItem_1/Lock/UnLockBtn");
  // Drops whatever was heard up to the hire, so the list holds just what closing the window sends.
  heard.clear();
  Tap("OfficeWindow:Panel/Header/Close");
  runtime->step(0.5);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, ChangeNotifys::TeacherUnlock);
  // The number sent is the classroom's group, 5, and not the teacher's, 1.
  EXPECT_EQ(heard[0].second, (std::vector<int>{5}));
  // Nothing changed at the next opening: nothing sent.
  heard.clear();
  OpenOffice();
  Tap("OfficeWindow:Panel/Header/Close");
  runtime->step(0.5);
  EXPECT_TRUE(heard.empty());
}

TEST_F(TeacherWindowsTest, ALockedTeacherWithoutItsClassroomCannotBeHired) {
  ASSERT_TRUE(started);
  const auto& teachers = *DatasManager::GetUserData<DataTeacher>();
  int g = 0;
  // Looks first for an unhired teacher who lacks the classroom but needs no honor. Once g is set,
  // later matches leave it alone, so the first row in table order wins.
  for (const auto& t : teachers.GetAllTeachers())
    if (t.Level == 0 && !Chapter().GetBuilderHasBuilded(t.NeedBuilder) && t.NeedHonor <= 0) g = g ? g : t.Group;
  // Fallback when no such row exists: a teacher with an honor need will do as well, because the
  // honor set below is meant to cover it.
  if (!g)
    for (const auto& t : teachers.GetAllTeachers())
      if (t.Level == 0 && !Chapter().GetBuilderHasBuilded(t.NeedBuilder)) g = g ? g : t.Group;
  ASSERT_NE(g, 0);
  // Honor and gold are set far above the need before the office opens, which leaves the missing
  // classroom as the one unmet condition.
  DatasManager::SetPlayerHonor(1e6);
  DatasManager::SetPlayerGold(1e9);
  OpenOffice();
  const std::string card = "OfficeWindow:Panel/List/Viewport/Content/OfficeItem_" + std::to_string(g) + "/Lock/";
  EXPECT_TRUE(Shown(card + "LockFulfillIcon")) << "honor reached";
  EXPECT_TRUE(Shown(card + "LockLockIcon2")) << "classroom missing";
  // The counter reads built classrooms against needed ones: 0 of 1, with the 0 coloured as unmet.
  EXPECT_EQ(TextOf(card + "LockCondition2"), "(<color=#F14A3A>0</color>/1)");
  EXPECT_FALSE(Node(card + "UnLockBtn")->getComponent<ButtonEx>()->interactable);
  // A stray call still hires nothing.
  OfficeWindow::Instance->OfficeItems[std::size_t(g - 1)]->OnUnLockClick();
  // The direct call went around the disabled button, so the click handler itself has to check the
  // classroom. Cards are stored from index 0 while teacher groups start at 1, hence g - 1.
  EXPECT_EQ(Chapter().GetTeacherLevel(g), 0);
  EXPECT_EQ(DatasManager::PlayerGold(), 1e9);
}

}  // namespace

// A tap on a card opens the information popup: the teacher's name and its two bonuses at level 1 while locked;
// once hired, the level's bonuses with the next level's beside them.
TEST_F(TeacherWindowsTest, ACardTapShowsTheTeachersBonusesAndOnceHiredTheNextLevels) {
  ASSERT_TRUE(started);
  const DataTeacher& teachers = *DatasManager::GetUserData<DataTeacher>();
  OpenOffice();
  const std::string card = "OfficeWindow:Panel/List/Viewport/Content/OfficeItem_1";
  const std::string info = "OfficeWindow:viewTeacherInfo";
  EXPECT_FALSE(Shown(info));
  Tap(card + "/SelfBtn");
  ASSERT_TRUE(Shown(info));
  EXPECT_EQ(TextOf(info + "/tTeacherName"), TextOf(card + "/Title"));
  EXPECT_FALSE(Shown(info + "/lvBack")) << "no level while not hired";
  // The arguments are teacher and level. While the teacher is at level 0 the popup shows the level
  // 1 figure, and it is searched for as a part because the line holds other text too.
  const std::string odds1 = engine::format("<color=#54B231>{0}%</color>", teachers.GetSuccessOddAddtion(1, 1));
  EXPECT_NE(TextOf(info + "/tInfo1").find(odds1), std::string::npos) << TextOf(info + "/tInfo1");
  EXPECT_EQ(TextOf(info + "/tInfo1").find(ResourcesManager::Text("key_nextLv")), std::string::npos);

  // The level is written directly, past the office's own hire button. Closing and opening again
  // makes the card and the popup draw from the new level.
  Chapter().SetTeacherLevel(1, 1);
  Tap("OfficeWindow:Panel/Header/Close");
  runtime->step(0.5);
  OpenOffice();
  Tap(card + "/SelfBtn");
  ASSERT_TRUE(Shown(info));
  EXPECT_TRUE(Shown(info + "/lvBack"));
  // The bracketed part is built from the level 2 row, one above the teacher's present level.
  const std::string next = engine::format("({0}:<color=#54B231>{1}%</color>)", ResourcesManager::Text("key_nextLv"),
                                          teachers.GetInComeAddtion(1, 2));
  EXPECT_NE(TextOf(info + "/tInfo2").find(next), std::string::npos) << TextOf(info + "/tInfo2");
}
