/*
 * Tests toasts that are made by copying a hidden template, shown for a moment and then destroyed.
 * The fixture builds the template under a canvas, SetUIManager makes it usable, and each
 * ShowGameTips call then adds one copy next to it. A copy scales in, waits and goes away by
 * itself, or sooner when tapped. Tests find the live copies with Copies and move time on with
 * large single steps.
 */
#include "core/windows/GameTips.h"

#include "engine/kernel/Log.h"
#include "tests/core/ResourcesFixture.h"

namespace {

class GameTipsTest : public ResourcesFixture {
 protected:
  GameTipsTest() {
    canvas = engine::GameObject::create("Canvas");
    engine::BuildScope scope;
    auto* obj = engine::GameObject::create("GameTips", canvas);
    tips = obj->addComponent<GameTips>();
    tips->Title = engine::GameObject::create("Title", obj);
    tips->Info = engine::GameObject::create("Info", obj);
    tips->TitleTxt = tips->Title->addComponent<engine::Text>();
    tips->InfoTxt = tips->Info->addComponent<engine::Text>();
    tips->TitleIcon = engine::GameObject::create("TitleIcon", tips->Title.get())->addComponent<engine::Image>();
    tips->InfoIcon = engine::GameObject::create("InfoIcon", tips->Info.get())->addComponent<engine::Image>();
    tips->SelfBtn = obj->addComponent<engine::Button>();
    // The order matters: the GEMS icon has to find "gem", the second entry.
    tips->InfoSprite = {"coin", "gem", "soul", "rune", "honor"};
    // The template itself stays hidden; only its copies are shown.
    obj->setActive(false);
  }
  // Leaves out the template and any toast that is being destroyed but is still listed as a child.
  // The result follows child order, so the oldest toast comes first.
  std::vector<GameTips*> Copies() const {
    std::vector<GameTips*> out;
    for (int i = 0; i < canvas->childCount(); ++i)
      if (auto* t = canvas->child(i)->getComponent<GameTips>(); t && t != tips && !t->gameObject()->isDestroying())
        out.push_back(t);
    return out;
  }
  engine::GameObject* canvas;
  GameTips* tips;
};

TEST_F(GameTipsTest, ToastPopsInStaysAndIsGoneAfterTwoPointNineSeconds) {
  tips->SetUIManager(canvas);
  GameTips::ShowGameTips("", "Not enough gems", TitleIconEnum::NONE, InfoIconEnum::GEMS);
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 1u);
  auto* t = copies[0];
  EXPECT_FALSE(t->Title->activeSelf()) << "an empty title hides the title line";
  EXPECT_EQ(t->InfoTxt->text, "Not enough gems");
  EXPECT_TRUE(t->InfoIcon->gameObject()->activeSelf());
  EXPECT_EQ(t->InfoIcon->sprite, "gem");
  EXPECT_FLOAT_EQ(t->gameObject()->transform().localScale().x, 0);
  runtime.step(0.25);
  EXPECT_FLOAT_EQ(t->gameObject()->transform().localScale().x, 1);
  // Brings the toast to 2.75 s, still inside its 2.9 s; the next step reaches 2.95 s.
  runtime.step(2.5);
  EXPECT_EQ(Copies().size(), 1u);
  runtime.step(0.2);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(GameTipsTest, TitleWithoutIconAndTwoToastsAtOnce) {
  tips->SetUIManager(canvas);
  GameTips::ShowGameTips("Locked", "first", TitleIconEnum::NONE, InfoIconEnum::NONE);
  GameTips::ShowGameTips("", "second", TitleIconEnum::NONE, InfoIconEnum::NONE);
  auto copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(copies[0]->Title->activeSelf());
  EXPECT_FALSE(copies[0]->TitleIcon->gameObject()->activeSelf());
  EXPECT_EQ(copies[0]->TitleTxt->text, "Locked");
  EXPECT_LT(copies[0]->gameObject()->siblingIndex(), copies[1]->gameObject()->siblingIndex()) << "later on top";
  EXPECT_EQ(copies[1]->InfoTxt->text, "second");
}

TEST_F(GameTipsTest, TappedToastClosesInPointTwoSeconds) {
  tips->SetUIManager(canvas);
  GameTips::ShowGameTips("", "tap me", TitleIconEnum::NONE, InfoIconEnum::NONE);
  auto* t = Copies().at(0);
  // Captured only after the toast is shown, so the message found must come from the tap.
  engine::Log::Capture log;
  t->SelfBtn->simulateClick();
  EXPECT_TRUE(log.contains(">-----> GameTips <-----<"));
  runtime.step(0.1);
  EXPECT_EQ(Copies().size(), 1u);
  // In all 0.25 s after the tap, long before the toast would have gone by itself.
  runtime.step(0.15);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(GameTipsTest, WithoutTemplateNothingIsShown) {
  // The template exists, but SetUIManager was not called. The request is dropped with a single
  // warning and does not throw.
  engine::Log::Capture log;
  GameTips::ShowGameTips("", "lost", TitleIconEnum::NONE, InfoIconEnum::NONE);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
}

}  // namespace
