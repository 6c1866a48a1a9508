/*
 * Covers the popup that announces a newly reached soldier type, from the promotion notice through
 * the timed reveal to what the close sets off, and also the glory popup's animation. A promotion
 * goes through ChangeNotify and waits while another window is open, whereas OpenWarriorUnlock asks
 * for the popup directly. Tests advance time with Run, because the reveal, the wait behind another
 * window and the trail all depend on elapsed time.
 */
#include "screens/galleries/WarriorUnlockWindow.h"

#include "core/effects/UIEffectMgr.h"
#include "core/windows/Openers.h"
#include "data/records/BeanSolider.h"
#include "data/tables/DataSolider.h"
#include "screens/galleries/WarriorGalleryWindow.h"
#include "tests/screens/GameWindowsFixture.h"

namespace {

using UW = WarriorUnlockWindow;

class WarriorUnlockWindowTest : public GameWindowsFixture {
 protected:
  static BeanSolider& Soldiers() { return *DatasManager::GetUserData<BeanSolider>(); }
  // The table is handed out as const; the cast lets a test change the loaded rows in place, which
  // has to happen before the popup reads them.
  static DataSolider& SoldierTable() { return const_cast<DataSolider&>(*DatasManager::GetUserData<DataSolider>()); }
  static std::string In(std::string_view path) { return "WarriorUnlockWindow:" + std::string(path); }
  static bool Open() { return UW::Instance && UW::Instance->IsWindowShowed; }
  static std::string Skin() { return UW::Instance->skeletonSoldier->skin(); }
  // What the academy sends when a soldier is promoted to the type.
  static void Promote(int group) { ChangeNotify::OnDataModifyHandle(ChangeNotifys::FirstSuccess, group); }
  void TapBackdrop() {
    // The handler is called directly instead of tapping a node, and one frame then runs so its
    // effect can show.
    UW::Instance->OnShieldClick();
    runtime->step(1.0 / 60);
  }
  // A type whose skin before the reveal differs from the one after it.
  static void SetOrigGroup(int group, int skin) {
    for (auto& row : SoldierTable().AllSoliders)
      if (row.Group == group) row.OrigGroup = skin;
  }
};

TEST_F(WarriorUnlockWindowTest, AFirstPromotionOpensThePopupWhichUnlocksTheTypeAndRevealsIt) {
  ASSERT_TRUE(started);
  ASSERT_NE(UW::Instance, nullptr);
  Soldiers().SetSoliderIsUnlock(3, false);
  // Skin 6 before the reveal and 4 after it makes the change visible; with equal skins the check
  // at the end of the reveal would prove nothing.
  SetOrigGroup(3, 6);
  Promote(3);
  runtime->step(0.05);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(3));
  EXPECT_TRUE(Soldiers().GetSoliderFirstSuccess(3));
  EXPECT_EQ(TextOf(In(UW::Path::InfoTxt)), ResourcesManager::Text(SoldierTable().SoliderName(3)));
  EXPECT_EQ(TextOf(In(UW::Path::tInfo)), ResourcesManager::Text("key_tips_3"));
  EXPECT_EQ(Skin(), "lv_6");
  EXPECT_EQ(UW::Instance->skeletonSoldier->currentName(0), "f_daiji");
  EXPECT_FALSE(Shown(In(UW::Path::viewInfo)));
  EXPECT_FALSE(Shown(In(UW::Path::effNewSoldier)));

  // The extra 0.05 s carries the time past the delay: the effect and its sound have begun, but the
  // info panel must still be hidden.
  Run(UW::RevealDelay + 0.05);
  EXPECT_TRUE(Shown(In(UW::Path::effNewSoldier)));
  EXPECT_EQ(sounds.count("ui_level_up"), 1);
  EXPECT_FALSE(Shown(In(UW::Path::viewInfo)));
  Run(UW::RevealLength);
  EXPECT_TRUE(Shown(In(UW::Path::viewInfo)));
  EXPECT_EQ(Skin(), "lv_4");

  // A type already announced is not announced again, in this process or the next.
  Tap(In(UW::Path::Close));
  Run(1);
  EXPECT_FALSE(Open());
  Promote(3);
  // Two seconds give a delayed opening time to happen, since a waiting promotion may take up to a
  // second.
  Run(2);
  EXPECT_FALSE(Open());
  DatasManager::Instance->SaveBeanEntity();
  Restart();
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(3));
  Promote(3);
  Run(2);
  EXPECT_FALSE(Open());
}

TEST_F(WarriorUnlockWindowTest, APromotionWhileAnotherWindowIsOpenWaitsUntilWithinASecondAfterItCloses) {
  ASSERT_TRUE(started);
  Soldiers().SetSoliderIsUnlock(4, false);
  WarriorGalleryWindow::Instance->ShowWindow(WindowArgs{});
  runtime->step(0.05);
  Promote(4);
  Run(3);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Soldiers().GetSoliderFirstSuccess(4));  // marked only when shown
  Tap("WarriorGalleryWindow:" + std::string(WarriorGalleryWindow::Path::Close));
  // The limit of 1.5 s covers the closing and the wait of up to a second; the popup need not open
  // in the same frame.
  ASSERT_TRUE(runtime->runUntil(1.5, [] { return Open(); }));
  EXPECT_EQ(UW::Instance->SoldierGroup, 4);
  EXPECT_TRUE(Soldiers().GetSoliderIsUnlock(4));
}

TEST_F(WarriorUnlockWindowTest, TheBackdropClosesASecondShowingOnlyAfterItsReveal) {
  ASSERT_TRUE(started);
  ASSERT_TRUE(OpenWarriorUnlock({1}));
  runtime->step(0.05);
  TapBackdrop();  // the first showing after start: the backdrop closes it at once
  Run(1);
  EXPECT_FALSE(Open());

  ASSERT_TRUE(OpenWarriorUnlock({1}));
  runtime->step(0.05);
  TapBackdrop();
  Run(0.1);
  EXPECT_TRUE(Open());
  // After this more than the whole reveal has passed since the opening, so the same click that was
  // ignored above closes the popup.
  Run(UW::RevealDelay + UW::RevealLength);
  TapBackdrop();
  Run(1);
  EXPECT_FALSE(Open());
}

TEST_F(WarriorUnlockWindowTest, ClosingSendsTheTrailAndThePopupOfTheSecondTypeLiftsTheRoadBlock) {
  ASSERT_TRUE(started);
  std::vector<std::pair<ChangeNotifys, int>> blocks;
  ChangeNotify::DataModifyHandleByInteger().connect([&](ChangeNotifys kind, int v) {
    if (kind == ChangeNotifys::RefreshWarBlock) blocks.emplace_back(kind, v);
  });
  for (int group : {1, 2}) {
    SCOPED_TRACE(group);
    ASSERT_TRUE(OpenWarriorUnlock({group}));
    Run(1);
    auto* trail = UIEffectMgr::Instance->effNewSoldierTrail.get();
    ASSERT_NE(trail, nullptr);
    // Switched off by hand, so that finding it active later proves this close started it and not
    // the round before.
    trail->setActive(false);
    Tap(In(UW::Path::Close));
    // The trail of light leaves for the HUD once the popup has closed.
    EXPECT_TRUE(runtime->runUntil(1, [trail] { return trail->activeSelf(); }));
    EXPECT_FALSE(Open());
    Run(2);
  }
  // Both types are shown and closed, but only type 2 may send the notice, and exactly once.
  EXPECT_EQ(blocks, (std::vector<std::pair<ChangeNotifys, int>>{{ChangeNotifys::RefreshWarBlock, 2}}));
}

TEST_F(WarriorUnlockWindowTest, ATypeTheTableLacksOpensNothing) {
  ASSERT_TRUE(started);
  OpenWarriorUnlock({99});
  runtime->step(0.05);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(UW::Instance->gameObject()->activeSelf());
}

TEST_F(WarriorUnlockWindowTest, TheGloryPopupPlaysItsIntroOnceShownAndThenLoops) {
  ASSERT_TRUE(started);
  auto* glory = WarriorGloryWindow::Instance;
  ASSERT_NE(glory, nullptr);
  ASSERT_TRUE(OpenWarriorGlory());
  EXPECT_FALSE(glory->SkAnimationObj->activeSelf());  // hidden until the pop-in has ended
  runtime->step(0.05);
  Run(0.5);
  ASSERT_TRUE(glory->SkAnimationObj->activeSelf());
  EXPECT_EQ(glory->SkAnimation->currentName(0), "tanchu");
  // By now the intro has ended and the looping animation has taken over on track 0.
  Run(1.5);
  ASSERT_NE(glory->SkAnimation->current(0), nullptr);
  EXPECT_EQ(glory->SkAnimation->current(0)->animation, "xunhuan");
  EXPECT_TRUE(glory->SkAnimation->current(0)->loop);
  Tap("WarriorGloryWindow:" + std::string(WarriorGloryWindow::Path::Close));
  Run(1);
  EXPECT_FALSE(glory->IsWindowShowed);
}

}  // namespace
