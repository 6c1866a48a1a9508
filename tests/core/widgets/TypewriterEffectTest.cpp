// Typing a line unit by unit, hurrying it, and the split that keeps colour markup on every coloured letter.
#include "core/widgets/TypewriterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"

namespace {

using Units = std::vector<std::string>;

struct SplitCase {
  const char* text;
  Units units;
};

TEST(TypewriterEffect, SplitsIntoCharactersWithColourMarkupOnEachColouredOne) {
  // Each coloured letter carries its own opening and closing tag, so whatever number of units has
  // been typed, the label holds complete markup. Other tags lose their angle brackets and the rest
  // is typed as letters: "<b>x</b>" gives b, x, / and b.
  const std::vector<SplitCase> cases = {
      {"a<color=red>bc</color>d", {"a", "<color=red>b</color>", "<color=red>c</color>", "d"}},
      {"<b>x</b>", {"b", "x", "/", "b"}},  // only colour markup is understood
      {"<color=#FF0000>Go</color>!", {"<color=#FF0000>G</color>", "<color=#FF0000>o</color>", "!"}},
      // A closing tag with no opening one before it is typed as letters.
      {"</color>ab", {"/", "c", "o", "l", "o", "r", "a", "b"}},
      {"战士", {"战", "士"}},  // one unit per character, not per byte
      {"", {}},
  };
  for (auto& c : cases) EXPECT_EQ(TypewriterEffect::SplitUnits(c.text), c.units) << c.text;
}

class TypewriterEffectTest : public ::testing::Test {
 protected:
  TypewriterEffectTest() {
    auto* obj = engine::GameObject::create("Dialog");
    label = obj->addComponent<NewTextEx>();
    typer = obj->addComponent<TypewriterEffect>();
    typer->MyText = label;
    runtime.step(0.01);  // started; idle typers do nothing
  }
  // Half a typing interval: two ticks type one unit, which lets a test look at the label between
  // units.
  void Tick() { runtime.step(0.05); }

  engine::Runtime runtime;
  NewTextEx* label;
  TypewriterEffect* typer;
  int finished = 0;
};

TEST_F(TypewriterEffectTest, TypesOneUnitPerTenthOfASecondAndFinishesWithTheLastOne) {
  // Old text, so that the empty label below proves StartEffect clears it.
  label->setText("old line");
  typer->StartEffect("Hi", [this] { ++finished; });
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(typer->IsActive);
  Tick();
  EXPECT_EQ(label->text, "");
  Tick();  // 0.1 s
  EXPECT_EQ(label->text, "H");
  EXPECT_FALSE(typer->IsStartType()) << "hurrying is allowed only from the second unit on";
  Tick();
  Tick();  // 0.2 s
  EXPECT_EQ(label->text, "Hi");
  EXPECT_TRUE(typer->IsStartType());
  // Finishing happens in the same tick as the last unit. The position returns to 0 and typing
  // stops, but isFinish and IsStartType stay true until ResetValue.
  EXPECT_TRUE(typer->isFinish());
  EXPECT_FALSE(typer->IsActive);
  EXPECT_EQ(typer->CurrentPos, 0);
  EXPECT_EQ(finished, 1);
  // Another 0.5 s, in which a typer that hadn't stopped would type or call back again.
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(label->text, "Hi") << "the whole line stays shown";
  EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterEffectTest, HurriedLineTypesTheLastUnitOnTheNextTickThenShowsItAll) {
  typer->StartEffect("abcdefghij", [this] { ++finished; });
  Tick();
  Tick();
  ASSERT_EQ(label->text, "a");
  typer->FinishEffect();
  // Reports finished at once, although the label still shows one letter and the callback hasn't
  // run. Code that needs the whole line shown must wait for the callback.
  EXPECT_TRUE(typer->isFinish());
  Tick();
  EXPECT_EQ(label->text, "a") << "the hurry waits for the next tick";
  EXPECT_EQ(finished, 0);
  Tick();
  EXPECT_EQ(label->text, "abcdefghij");
  EXPECT_FALSE(typer->IsActive);
  EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterEffectTest, ColouredWordTypesLetterByLetterInItsColour) {
  // An empty callback is accepted; the line still finishes.
  typer->StartEffect("<color=red>ok</color>", {});
  Tick();
  Tick();
  EXPECT_EQ(label->text, "<color=red>o</color>");
  Tick();
  Tick();
  // The label is the plain concatenation of the typed units, so the original single tag pair has
  // become one pair per letter.
  EXPECT_EQ(label->text, "<color=red>o</color><color=red>k</color>");
  EXPECT_TRUE(typer->isFinish());
}

TEST_F(TypewriterEffectTest, NewLineWhileTypingDiscardsTheOldUnits) {
  typer->StartEffect("abc", [this] { ++finished; });
  Tick();
  Tick();
  int second = 0;
  typer->StartEffect("xy", [&] { ++second; });
  EXPECT_EQ(label->text, "");
  // Replaced, not appended: leftover units of "abc" would be typed into the new line.
  EXPECT_EQ(typer->Words, (Units{"x", "y"}));
  for (int i = 0; i < 8; ++i) Tick();
  EXPECT_EQ(label->text, "xy");
  EXPECT_EQ(finished, 0) << "the replaced line's action never runs";
  EXPECT_EQ(second, 1);
}

TEST_F(TypewriterEffectTest, ResetClearsTheFlagsAndClearTextEmptiesTheLabel) {
  typer->StartEffect("Hi", {});
  // Four ticks are 0.2 s, just enough to type both letters and set the flags.
  for (int i = 0; i < 4; ++i) Tick();
  ASSERT_TRUE(typer->isFinish());
  typer->ResetValue();
  EXPECT_FALSE(typer->isFinish());
  EXPECT_FALSE(typer->IsStartType());
  typer->ClearText();
  EXPECT_EQ(label->text, "");
}

TEST_F(TypewriterEffectTest, EmptyLineFinishesOnItsFirstTick) {
  typer->StartEffect("", [this] { ++finished; });
  Tick();
  // The second tick completes the first 0.1 s interval. With no units to type, the callback still
  // runs, and only once.
  Tick();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(typer->IsActive);
}

TEST_F(TypewriterEffectTest, WithoutALabelItStillTypesAndFinishes) {
  // The typing state advances without a label, so a caller waiting for the callback is not left
  // hanging.
  typer->MyText = nullptr;
  typer->StartEffect("ab", [this] { ++finished; });
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(finished, 1);
}

}  // namespace
