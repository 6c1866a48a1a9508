/*
 * Checks that the manager places bought teachers at their posts, keeps the others hidden, reveals
 * one on request and answers lock questions through AcademyServices. The tests set the chapter's
 * unlock flags first, then build the manager, then run a frame, because placing happens in that
 * frame.
 */
#include "academy/staff/TeacherMgr.h"

#include "academy/scene/AcademyServices.h"
#include "core/effects/EffectMgr.h"
#include "tests/academy/StaffFixture.h"

namespace {

using namespace stafftests;

class TeacherMgrTest : public StaffFixture {
 protected:
  // The manager over teachers 1 (at (0, 0)) and 2 (at (5, 0)), each with a plain stand-in figure.
  TeacherMgr* MakeManager() {
    t1 = MakeTeacher(1, {0, 0});
    t2 = MakeTeacher(2, {5, 0});
    // The post differs from where teacher 1 was made, so finding it at (1, 2) proves that it was
    // moved.
    t1->standPoint->transform().setPosition(engine::Vec2{1, 2});
    normal1 = engine::GameObject::create("normalTeacher1");
    normal2 = engine::GameObject::create("normalTeacher2");
    engine::BuildScope scope;
    auto* mgr = engine::GameObject::create("TeacherMgr")->addComponent<TeacherMgr>();
    // Entry 0 is teacher 1 and entry 1 is teacher 2; a later test relies on this order to change
    // the first id.
    mgr->teacherFiles = {{1, {}, normal1, t1}, {2, {}, normal2, t2}};
    return mgr;
  }
  TeacherControl *t1 = nullptr, *t2 = nullptr;
  engine::GameObject *normal1 = nullptr, *normal2 = nullptr;
};

TEST_F(TeacherMgrTest, ABoughtTeacherStandsAtItsPostWithItsTreeRunningAndTheOthersStayHidden) {
  Chapter().SetTeacherUnLock(1, true);
  Chapter().SetTeacherUnLock(2, false);
  auto* mgr = MakeManager();
  Frames(2);
  EXPECT_FALSE(normal1->activeSelf());
  EXPECT_FALSE(normal2->activeSelf());
  EXPECT_TRUE(t1->gameObject()->activeSelf());
  EXPECT_EQ(Pos(t1), (engine::Vec2{1, 2}));
  EXPECT_TRUE(t1->Tree()->isRunning());
  EXPECT_FALSE(t2->gameObject()->activeSelf());
  EXPECT_FALSE(t2->Tree()->isRunning());

  EXPECT_FALSE(mgr->IsTeacherLock(1));
  EXPECT_TRUE(mgr->IsTeacherLock(2));
  EXPECT_FALSE(mgr->IsTeacherLock(99)) << "no entry: not locked";
  // The rooms ask through the service the manager installs.
  EXPECT_TRUE(AcademyServices::IsTeacherLock(2));
  TeacherMgr::TeacherGroups = {5, 6};
  EXPECT_EQ(AcademyServices::TeacherGroups(), (std::vector<int>{5, 6}));
  // The list is static and outlives the manager, so it is emptied here to keep it out of the tests
  // that follow.
  TeacherMgr::TeacherGroups.clear();
}

TEST_F(TeacherMgrTest, ATeacherTheChapterDoesNotKnowStaysHiddenAndTheOthersArePlaced) {
  Chapter().SetTeacherUnLock(2, true);
  auto* mgr = MakeManager();
  // Changed before the first frame, so the manager meets the unknown id while placing. It must log
  // it and still go on to the second entry.
  mgr->teacherFiles[0].groupId = 777;
  Frames(1);
  EXPECT_FALSE(t1->gameObject()->activeSelf());
  EXPECT_TRUE(t2->gameObject()->activeSelf());
  EXPECT_TRUE(log.contains("777"));
}

TEST_F(TeacherMgrTest, ShowTeacherRevealsTheFigureWithItsTreeAndASparkleWhereItStands) {
  auto* effects = engine::GameObject::create("EffectMgr")->addComponent<EffectMgr>();
  auto* sparkle = engine::GameObject::create("effNewAdorn");
  sparkle->setActive(false);
  effects->effNewAdorn = sparkle;
  Chapter().SetTeacherUnLock(2, false);
  auto* mgr = MakeManager();
  Frames(1);
  ASSERT_TRUE(mgr->IsTeacherLock(2));

  AcademyServices::ShowTeacher(2);
  // The figure and the lock state change within the call itself, while the tree is only expected
  // to run a frame later.
  EXPECT_TRUE(t2->gameObject()->activeSelf());
  EXPECT_FALSE(mgr->IsTeacherLock(2));
  // The test puts nothing under the EffectMgr object, so one child means exactly one sparkle.
  ASSERT_EQ(effects->gameObject()->childCount(), 1);
  EXPECT_EQ(effects->gameObject()->child(0)->transform().position().xy(), (engine::Vec2{5, 0}));
  Frames(1);
  EXPECT_TRUE(t2->Tree()->isRunning());

  mgr->ShowTeacher(42);  // no entry: nothing
  EXPECT_EQ(effects->gameObject()->childCount(), 1);
}

TEST_F(TeacherMgrTest, TheServiceIsWithdrawnWithTheManager) {
  // Teacher 1 stays locked in the chapter throughout. The answer turning from true to false
  // therefore comes from the service going away, not from a changed flag.
  Chapter().SetTeacherUnLock(1, false);
  auto* mgr = MakeManager();
  Frames(1);
  EXPECT_TRUE(AcademyServices::IsTeacherLock(1));
  engine::destroy(mgr->gameObject());
  Frames(1);
  EXPECT_EQ(TeacherMgr::Instance, nullptr);
  EXPECT_FALSE(AcademyServices::IsTeacherLock(1)) << "no service: every teacher reads as unlocked";
}

}  // namespace
