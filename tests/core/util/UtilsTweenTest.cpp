// The pop and fade tweens of popup panels, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Utils.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Tween.h"
#include "tests/support/StepFor.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// Raw pointers into one small tree: root and image belong to the same object, and panel is that
// object's child. This is the shape FadeWindow works on, fading the image while the child pops.
// The struct owns nothing, so the pointers dangle once root is destroyed.
struct Backdrop {
  GameObject* root;
  Image* image;
  Transform* panel;
};

Backdrop makeBackdrop() {
  auto* bg = RectTransform::create("ShieldBg");
  auto* image = bg->gameObject()->addComponent<Image>();
  auto* panel = RectTransform::create("Panel", bg->gameObject());
  return {bg->gameObject(), image, &panel->transform()};
}

TEST(Utils, PopShowWindowRestartsFromHalfSizeAtTheOriginAfterAPopOut) {
  Runtime rt;
  auto b = makeBackdrop();
  std::vector<std::string> calls;
  // The pop-out leaves the panel at scale 0.4, so the 0.5 expected further down can only have been
  // set by PopShowWindow and not carried over.
  Utils::PopHideWindow(*b.panel);
  StepFor(rt, 0.5);
  EXPECT_FLOAT_EQ(b.panel->localScale().x, 0.4f);
  // Off the origin and inactive, so that the checks below show PopShowWindow undoing both.
  b.panel->setLocalPosition({30, -40, 2});
  b.panel->gameObject()->setActive(false);

  Utils::PopShowWindow(
      *b.panel, [&] { calls.push_back("before"); }, [&] { calls.push_back("immediate"); },
      [&] { calls.push_back("after"); });
  EXPECT_EQ(calls, std::vector<std::string>{"before"});  // at once
  EXPECT_TRUE(b.panel->gameObject()->activeSelf());
  EXPECT_EQ(b.panel->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(b.panel->localScale().x, 0.5f);

  StepFor(rt, 0.2);
  EXPECT_GT(b.panel->localScale().x, 1.0f);  // out-back overshoots before settling
  EXPECT_EQ(calls.size(), 1u);
  StepFor(rt, 0.2);
  EXPECT_FLOAT_EQ(b.panel->localScale().x, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));  // immediate is never used
}

TEST(Utils, PopHideWindowStopsAPopInAndCallsImmediateThenAfterOnceShrunk) {
  Runtime rt;
  auto b = makeBackdrop();
  std::vector<std::string> calls;
  // Empty callbacks are accepted; only the last one is set, to show that it never runs.
  Utils::PopShowWindow(*b.panel, {}, {}, [&] { calls.push_back("shown"); });
  StepFor(rt, 0.1);
  Utils::PopHideWindow(
      *b.panel, [&] { calls.push_back("immediate"); }, [&] { calls.push_back("after"); });
  // The shrink is still running 0.2 s in, so neither callback may have come yet; by 0.4 s it has
  // ended and both have.
  StepFor(rt, 0.2);
  EXPECT_TRUE(calls.empty());
  StepFor(rt, 0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"immediate", "after"}));  // the superseded pop-in never calls back
  EXPECT_FLOAT_EQ(b.panel->localScale().x, 0.4f);
  EXPECT_TRUE(b.panel->gameObject()->activeSelf());
}

TEST(Utils, FadeInStartsFromZeroAndFadeOutEndsAtZeroWhateverItsAlpha) {
  Runtime rt;
  auto b = makeBackdrop();
  // Starts opaque, so an alpha of 0 right after the call must come from FadeIn itself, before any
  // frame has run.
  b.image->setAlpha(1);
  int faded = 0;
  Utils::FadeIn(*b.image, 0.7f, [&] { ++faded; });
  EXPECT_FLOAT_EQ(b.image->alpha(), 0);
  StepFor(rt, 0.4);
  EXPECT_FLOAT_EQ(b.image->alpha(), 0.7f);
  EXPECT_EQ(faded, 1);

  // An alpha can't be -1, so a callback that never ran would fail the check for 0.
  float seen = -1;
  Utils::FadeOut(*b.image, 0.3f, [&] { seen = b.image->alpha(); });
  // Half of a 0.35 s fade: 0.7 - 0.4 / 2 = 0.5. One frame of 1/60 s changes alpha by about 0.019,
  // which the tolerance of 0.02 covers.
  StepFor(rt, 0.175);
  EXPECT_NEAR(b.image->alpha(), 0.5f, 0.02f);  // linear: halfway from 0.7 to 0.3
  StepFor(rt, 0.2);
  EXPECT_FLOAT_EQ(seen, 0);  // forced to 0 before the callback
  EXPECT_FLOAT_EQ(b.image->alpha(), 0);
}

TEST(Utils, FadeWindowHideRunsTheCallbackOnlyWhenTheChildHasShrunk) {
  Runtime rt;
  auto b = makeBackdrop();
  int shown = 0;
  // Hidden first, so FadeWindow has to activate the root itself.
  b.root->setActive(false);
  Utils::FadeWindow(true, b.root->transform(), 0.7f, [&] { ++shown; });
  EXPECT_EQ(shown, 1);  // the pop's before: at once
  EXPECT_TRUE(b.root->activeSelf());
  StepFor(rt, 0.4);
  EXPECT_FLOAT_EQ(b.image->alpha(), 0.7f);
  EXPECT_FLOAT_EQ(b.panel->localScale().x, 1);

  float scaleAtCallback = 0;
  // The callback hides the root, so the root being active at 0.3 s proves the callback is still to
  // come.
  Utils::FadeWindow(false, b.root->transform(), 0.7f, [&] {
    scaleAtCallback = b.panel->localScale().x;
    b.root->setActive(false);
  });
  StepFor(rt, 0.3);
  EXPECT_TRUE(b.root->activeSelf());
  StepFor(rt, 0.1);
  EXPECT_FALSE(b.root->activeSelf());
  EXPECT_FLOAT_EQ(scaleAtCallback, 0.4f);
}

TEST(Utils, FadeWindowNeedsAnImageAndAChild) {
  Runtime rt;
  auto* bare = RectTransform::create("ShieldBg");
  // Neither an image nor a child at this point; the second call has the image but still no child.
  EXPECT_THROW(Utils::FadeWindow(true, bare->transform(), 0.7f), std::invalid_argument);
  bare->gameObject()->addComponent<Image>();
  EXPECT_THROW(Utils::FadeWindow(false, bare->transform(), 0.7f), std::invalid_argument);
}

TEST(Utils, WindowTweensDieSilentlyWithTheirPanel) {
  Runtime rt;
  auto b = makeBackdrop();
  int calls = 0;
  Utils::PopShowWindow(*b.panel, {}, {}, [&] { ++calls; });
  Utils::FadeOut(*b.image, 0, [&] { ++calls; });
  rt.step(kFrame);
  destroy(b.root);
  // Long enough for both tweens to have ended and called back, had they outlived their objects.
  StepFor(rt, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::activeCount(), 0);
}

}  // namespace
