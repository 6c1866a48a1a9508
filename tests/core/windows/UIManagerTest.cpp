// The UI root hands the interface canvas to the toast template; the game scene ships one.
#include "core/windows/UIManager.h"

#include "core/windows/GameTips.h"
#include "engine/kernel/GameObject.h"
#include "tests/core/CoreFixture.h"

namespace {

class UIManagerTest : public CoreFixture {};

TEST_F(UIManagerTest, ToastTemplateIsPublishedAndCopiesGoUnderTheInterfaceCanvas) {
  // Declared outside the block because the checks need both after the build scope has ended.
  engine::GameObject* canvas;
  engine::GameObject* toastObj;
  {
    engine::BuildScope scope;
    auto* root = engine::GameObject::create("UIManager");
    canvas = engine::RectTransform::create("Canvas", root)->gameObject();
    // The template sits elsewhere; its copies still go under the canvas.
    auto* shelf = engine::GameObject::create("Templates", root);
    toastObj = engine::RectTransform::create("GameTips", shelf)->gameObject();
    toastObj->addComponent<GameTips>();
    // The template is inactive, so an active copy below shows that ShowGameTips switches its copy
    // on.
    toastObj->setActive(false);
    auto* manager = root->addComponent<UIManager>();
    // The fields are set after the component is added but still inside the scope; the template is
    // looked for under GameTips::Instance only after the scope has closed.
    manager->UICanvas = canvas;
    manager->GameTips = toastObj;
  }
  EXPECT_EQ(GameTips::Instance, toastObj->getComponent<GameTips>());
  GameTips::ShowGameTips("", "Locked", TitleIconEnum::NONE, InfoIconEnum::NONE);
  // The canvas was built empty and the template sits on the shelf, so the one child is the copy.
  ASSERT_EQ(canvas->childCount(), 1);
  EXPECT_NE(canvas->child(0)->getComponent<GameTips>(), nullptr);
  EXPECT_TRUE(canvas->child(0)->activeSelf());
}

TEST_F(UIManagerTest, GameSceneShowsToastsWithCurrencyIcons) {
  ASSERT_TRUE(StartGame());
  ASSERT_NE(GameTips::Instance, nullptr);
  auto* canvas = UIManager::Instance->GetUICanvas();
  // The game's canvas may hold children already, so the toast is looked for at the old count,
  // which is the index of the child added last.
  const int before = canvas->childCount();
  GameTips::ShowGameTips("Shop", "Not enough gems", TitleIconEnum::NONE, InfoIconEnum::GEMS);
  ASSERT_EQ(canvas->childCount(), before + 1);
  auto* toast = canvas->child(before)->getComponent<GameTips>();
  ASSERT_NE(toast, nullptr);
  // A title text shows the title, while NONE hides the icon beside it.
  EXPECT_TRUE(toast->Title->activeSelf());
  EXPECT_FALSE(toast->TitleIcon->gameObject()->activeSelf());
  EXPECT_EQ(toast->InfoTxt->text, "Not enough gems");
  EXPECT_EQ(toast->InfoIcon->sprite, "currency_gems");
  engine::Handle<engine::GameObject> handle(toast->gameObject());
  // Ends as soon as the toast is destroyed, or after 3.2 s at the latest.
  runtime->runUntil(3.2, [&] { return !handle; });
  EXPECT_FALSE(handle) << "gone after its show";
}

}  // namespace
