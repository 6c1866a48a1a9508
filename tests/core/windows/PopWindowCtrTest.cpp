// The small popup inside a window: backdrop fade, panel pop, and a close that cannot run twice.
#include "core/windows/PopWindowCtr.h"

#include "tests/core/ResourcesFixture.h"
#include "tests/support/StepFor.h"

namespace {

// One frame at 60 a second, used for the single step that starts the components.
constexpr double kFrame = 1.0 / 60;

class PopWindowCtrTest : public ResourcesFixture {
 protected:
  // Wires the backdrop button and the panel into the popup before the first step, because the
  // backdrop tap is bound when the popup starts.
  PopWindowCtrTest() {
    MakeResources({}, {}, Clips({{"ClickBack", 0.1}}));
    MakeSound();
    auto* root = engine::RectTransform::create("TeacherInfo");
    auto* back = engine::RectTransform::create("imgBack", root->gameObject());
    backImage = back->gameObject()->addComponent<engine::Image>();
    backButton = back->gameObject()->addComponent<engine::Button>();
    panel = engine::RectTransform::create("viewInfo", root->gameObject())->gameObject();
    popup = root->gameObject()->addComponent<PopWindowCtr>();
    popup->imgBack = backButton;
    popup->viewInfo = panel;
    runtime.step(kFrame);  // started: the backdrop tap is bound
  }
  // The leading :: is needed: a plain StepFor would find this one-argument member and not compile.
  void StepFor(double seconds) { ::StepFor(runtime, seconds); }
  // Counts whatever sound was played, so a second sound of another name would also break the
  // checks on one click.
  std::size_t ClicksHeard() const { return engine::Trace::names(engine::TraceKind::SoundPlayed).size(); }

  engine::Image* backImage;
  engine::Button* backButton;
  engine::GameObject* panel;
  PopWindowCtr* popup;
};

TEST_F(PopWindowCtrTest, ShowFadesTheBackdropUpAndPopsThePanelOpen) {
  // Hidden, white and off centre, so the checks below can pass only if Show itself changes all
  // three.
  popup->gameObject()->setActive(false);
  backImage->color = engine::Color::white();
  panel->transform().setLocalPosition({12, 7, 0});
  popup->Show(0.6f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(backImage->color, engine::Color::clear()) << "transparent black before the fade";
  EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
  StepFor(0.4);
  EXPECT_FLOAT_EQ(backImage->alpha(), 0.6f);
  EXPECT_FLOAT_EQ(backImage->color.r, 0);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
}

TEST_F(PopWindowCtrTest, BackdropTapPlaysClickBackAndClosesOnceEvenWhenTappedTwice) {
  popup->Show(0.6f);
  StepFor(0.4);
  backButton->simulateClick();
  EXPECT_FALSE(backButton->interactable) << "no second close while closing";
  // Still inside the shrink: the second tap meets a button that is not interactable and adds no
  // sound.
  StepFor(0.1);
  backButton->simulateClick();
  EXPECT_EQ(ClicksHeard(), 1u);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // With the 0.1 s above this makes 0.4 s since the close, enough for the shrink and the fade to
  // end.
  StepFor(0.3);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden when the shrink has ended";
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.4f);
  EXPECT_FLOAT_EQ(backImage->alpha(), 0);
  EXPECT_TRUE(backButton->interactable) << "ready for the next show";
}

TEST_F(PopWindowCtrTest, PopupCanBeShownAgainAfterClosing) {
  popup->Show(0.5f);
  StepFor(0.4);
  // Closed by code, not by a tap, and without a sound: the one click counted at the end is that of
  // the last tap.
  popup->Close();
  StepFor(0.4);
  ASSERT_FALSE(popup->gameObject()->activeSelf());
  popup->Show(0.5f);
  StepFor(0.4);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  backButton->simulateClick();
  EXPECT_EQ(ClicksHeard(), 1u);
}

}  // namespace
