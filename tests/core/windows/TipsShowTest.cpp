// The floating tip: a translated key that rises from below its parent's middle and goes after 1.1 s.
#include "core/windows/TipsShow.h"

#include "core/windows/UIManager.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Templates.h"
#include "tests/core/CoreFixture.h"
#include "tests/core/ResourcesFixture.h"
#include "tests/support/StepFor.h"

namespace {

class TipsShowTest : public ResourcesFixture {
 protected:
  // The template has to be registered before a tip is asked for. The canvas gets one other child,
  // so that being last among the children says something about the drawing order.
  TipsShowTest() {
    LanguageObject language;
    language.Languages = {Row("key_136", "Not enough gold")};
    MakeResources(std::move(language), {}, {});
    TipsShow::RegisterTemplate();
    canvas = engine::RectTransform::create("Canvas")->gameObject();
    canvas->addComponent<engine::Canvas>();
    engine::RectTransform::create("Other", canvas);
  }
  void StepFor(double seconds) { ::StepFor(runtime, seconds); }
  engine::GameObject* canvas;
};

TEST_F(TipsShowTest, TipShowsTheKeysTextOnTopAndRisesEightHeightsThenGoes) {
  auto* tip = TipsShow::ShowTips(canvas, "key_136");
  ASSERT_NE(tip, nullptr);
  auto* obj = tip->gameObject();
  auto* rect = obj->getComponent<engine::RectTransform>();
  // The path is measured in the tip's own height: with a height of 50 it would start at -200 and
  // end at 200, which is eight heights.
  const float h = rect->rect().height;
  ASSERT_GT(h, 0);
  EXPECT_EQ(canvas->child(canvas->childCount() - 1), obj) << "drawn over the other children";
  EXPECT_FLOAT_EQ(rect->anchoredY(), -4 * h);
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
  // The tip destroys itself, so handles are kept here: they turn false when their object is gone,
  // where a raw pointer would dangle.
  engine::Handle<engine::GameObject> handle(obj);
  engine::Handle<NewTextEx> label(tip->TextEx.get());
  StepFor(0.3);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Not enough gold") << "the label translates its key when it starts";
  EXPECT_GT(rect->anchoredY(), -4 * h);
  // Time since the call: 0.3 s is on the way up, 0.65 s at the top, 1.05 s still there, 1.2 s
  // gone.
  StepFor(0.35);
  EXPECT_FLOAT_EQ(rect->anchoredY(), 4 * h);
  StepFor(0.4);
  EXPECT_TRUE(handle) << "stays half a second at the top";
  StepFor(0.15);
  EXPECT_FALSE(handle);
}

TEST_F(TipsShowTest, EveryCallMakesItsOwnTip) {
  auto* a = TipsShow::ShowTips(canvas, "key_136");
  auto* b = TipsShow::ShowTips(canvas, "key_136");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // The child from the fixture and two tips; the later tip is last and so on top.
  EXPECT_EQ(canvas->childCount(), 3);
  EXPECT_EQ(canvas->child(2), b->gameObject());
}

TEST_F(TipsShowTest, NoParentIsAnErrorAndShowsNothing) {
  engine::Log::Capture log;
  EXPECT_EQ(TipsShow::ShowTips(nullptr, "key_136"), nullptr);
  EXPECT_TRUE(log.contains("TipsShow: no parent"));
}

// Registers no template of its own, so the tip must come from what the started game provides.
class TipsShowGameTest : public CoreFixture {};

TEST_F(TipsShowGameTest, GameShipsTheTipTemplate) {
  ASSERT_TRUE(StartGame());
  auto* canvas = UIManager::Instance ? UIManager::Instance->GetUICanvas() : nullptr;
  ASSERT_NE(canvas, nullptr);
  auto* tip = TipsShow::ShowTips(canvas, "key_136");
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->TextEx.get(), nullptr);
  // The key is checked and not the text, since no frame has run yet and the label translates when
  // it starts.
  EXPECT_EQ(tip->TextEx->Languagekey, "key_136");
  EXPECT_GT(tip->gameObject()->getComponent<engine::RectTransform>()->rect().height, 0);
}

}  // namespace
