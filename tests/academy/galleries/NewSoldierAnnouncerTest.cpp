/*
 * Checks the component that announces a soldier type on its first success. A notice sent through
 * ChangeNotify reaches the announcer, which unlocks and marks the type and opens its window, or
 * holds the type back while a guide step runs. The soldier records and the list of opened windows
 * show which of the two happened.
 */
#include "academy/galleries/NewSoldierAnnouncer.h"

#include "core/windows/WindowNames.h"
#include "data/records/BeanSolider.h"
#include "tests/academy/ManagementFixture.h"

namespace new_soldier_announcer_test {

class NewSoldierAnnouncerTest : public ManagementFixture {
 protected:
  NewSoldierAnnouncer* Make() {
    auto* a = engine::GameObject::create("WarriorUnlock")->addComponent<NewSoldierAnnouncer>();
    runtime->step(1.0 / 60);
    return a;
  }
  static BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
  // Counts the unlock windows alone, so that other windows do not disturb the result.
  int Announced() const {
    int n = 0;
    for (const auto& w : windows.opened) n += w.name == WindowNames::WarriorUnlockWindow ? 1 : 0;
    return n;
  }
};

TEST_F(NewSoldierAnnouncerTest, AFirstSuccessOnAnEmptyScreenUnlocksTheTypeAndOpensItsWindowOnce) {
  Make();
  Soldiers().SetSoliderIsUnlock(3, false);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 3);
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(3));
  EXPECT_TRUE(Soldiers().GetSoliderFirstSuccess(3));
  ASSERT_EQ(windows.opened.size(), 1u);
  EXPECT_EQ(windows.opened[0], (OpenedWindow{std::string(WindowNames::WarriorUnlockWindow), {3}}));
  // Type 3 is already marked as a first success, so the repeat opens nothing; a different notice
  // for type 4 opens nothing either.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 3);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::SoliderToFight, 4);
  EXPECT_EQ(Announced(), 1);
}

TEST_F(NewSoldierAnnouncerTest, DuringAGuideStepOnlyTheLatestTypeWaitsAndComesWithinASecondAfterIt) {
  auto* announcer = Make();
  Soldiers().SetSoliderIsUnlock(3, false);
  Soldiers().SetSoliderIsUnlock(4, false);
  guide.running = true;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 3);
  // There is one waiting place, and type 4 replaces type 3 in it.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 4);
  Step(3);
  EXPECT_EQ(Announced(), 0);
  EXPECT_EQ(announcer->Pending(), 4);
  guide.running = false;
  // Slightly over a second, enough for the next look at the waiting type.
  Step(1.05);
  EXPECT_EQ(Announced(), 1);
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(4));
  // The earlier type is neither marked nor unlocked: its next promotion announces it.
  EXPECT_FALSE(Soldiers().GetSoliderIsUnlock(3));
  EXPECT_FALSE(Soldiers().GetSoliderFirstSuccess(3));
  Step(3);
  EXPECT_EQ(Announced(), 1);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, 3);
  EXPECT_EQ(Announced(), 2);
}

}  // namespace new_soldier_announcer_test
