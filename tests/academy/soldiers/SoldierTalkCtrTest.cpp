/*
 * Plays a speech bubble through its whole life on the test clock: SetData shows it at scale 0, it
 * grows to 1, holds, shrinks and deactivates its own object. A second SetData during the hold
 * restarts that cycle, so the timing of the first text must not end the second.
 */
#include "academy/soldiers/SoldierTalkCtr.h"

#include "tests/academy/StaffFixture.h"

namespace {

using namespace stafftests;

class SoldierTalkCtrTest : public StaffFixture {
 protected:
  // The bubble starts inactive, so the tests also prove that SetData activates it.
  SoldierTalkCtr* MakeBubble() {
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("talk");
    auto* talk = obj->addComponent<SoldierTalkCtr>();
    talk->tTalk = engine::GameObject::create("tTalk", obj)->addComponent<engine::Text>();
    obj->setActive(false);
    return talk;
  }
  static float Scale(const SoldierTalkCtr* t) { return t->transform().localScale().x; }
};

TEST_F(SoldierTalkCtrTest, TheBubbleGrowsHoldsShrinksAndHidesItself) {
  auto* talk = MakeBubble();
  talk->SetData("Focus, recruits!");
  EXPECT_TRUE(talk->gameObject()->activeSelf());
  EXPECT_EQ(Scale(talk), 0.f);
  EXPECT_EQ(talk->tTalk->text, "Focus, recruits!");
  EXPECT_TRUE(talk->tTalk->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil(1, [&] { return Scale(talk) == 1.f; }));
  const double grown = engine::Time::time();
  EXPECT_LT(grown, 0.5) << "six scale units a second";
  RunUntil(2.4, [] { return false; });
  EXPECT_EQ(Scale(talk), 1.f) << "held for hideTime";
  EXPECT_TRUE(talk->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil(1, [&] { return !talk->gameObject()->activeSelf(); }));
  // At six units a second growth takes about 0.17 s, and shrinking takes as long. From full size
  // to hidden is then 2.5 s of hold plus that time, about 2.67 s.
  EXPECT_NEAR(engine::Time::time() - grown, 2.5 + (grown), 0.1) << "shrinks as fast as it grew";
}

TEST_F(SoldierTalkCtrTest, ANewTextWhileShowingStartsAgainFromNothingAndAnEmptyOneHidesTheLabel) {
  auto* talk = MakeBubble();
  talk->SetData("one");
  RunUntil(2, [] { return false; });
  talk->SetData("");
  EXPECT_EQ(Scale(talk), 0.f);
  EXPECT_FALSE(talk->tTalk->gameObject()->activeSelf());
  // By now 4.5 s have passed since the first text, whose cycle would have ended at about 2.83 s.
  // The second text is 2.5 s old and still has its shrinking ahead.
  RunUntil(2.5, [] { return false; });
  EXPECT_TRUE(talk->gameObject()->activeSelf()) << "the first bubble's hold no longer ends it";
  ASSERT_TRUE(RunUntil(1.5, [&] { return !talk->gameObject()->activeSelf(); }));
}

}  // namespace
