// A window built in code with a list of 30 rows in a scroll view, tapped through the engine's input in the game
// scene: a row in view fires, a row scrolled out of view does not, until a drag brings it in.
#include <gtest/gtest.h>

#include "core/windows/BaseWindow.h"
#include "core/windows/UIManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Input.h"
#include "tests/core/CoreFixture.h"

namespace {

class ListWindow : public BaseWindow<ListWindow> {
 public:
  std::vector<int> clicked;

 protected:
  void OnDataModifyNotify(ChangeNotifys) override {}
};

void BuildListWindow(engine::GameObject& lists) {
  auto* root = engine::RectTransform::create("ListWindow", &lists);
  root->stretch();
  auto* obj = root->gameObject();
  auto* bg = engine::RectTransform::create("ShieldBg", obj);
  bg->stretch();
  bg->gameObject()->addComponent<engine::Image>();
  bg->gameObject()->addComponent<engine::Button>();
  auto* panel = engine::RectTransform::create("Panel", obj);
  panel->sizeDelta = {700, 1000};
  auto* window = obj->addComponent<ListWindow>();
  window->CanClickShieldClose = false;  // taps beside the list land on the backdrop
  auto* view = engine::ScrollView::create("Scroll View", panel->gameObject());
  view->gameObject()->getComponent<engine::RectTransform>()->sizeDelta = {600, 800};
  auto* content = view->content->gameObject();
  auto* group = content->addComponent<engine::VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding = {20, 20, 10, 10};
  group->childControlWidth = true;
  content->addComponent<engine::ContentSizeFitter>();
  for (int i = 1; i <= 30; ++i) {
    auto* row = engine::RectTransform::create("Item" + std::to_string(i), content);
    row->sizeDelta = {0, 140};
    row->gameObject()->addComponent<engine::Image>();
    auto* btn = engine::RectTransform::create("Button", row->gameObject());
    btn->sizeDelta = {200, 100};
    btn->gameObject()->addComponent<engine::Image>();
    btn->gameObject()->addComponent<engine::Button>()->onClick.addListener(
        [window, i] { window->clicked.push_back(i); });
  }
}

class ScrollListWindowTest : public CoreFixture {};

TEST_F(ScrollListWindowTest, ARowInViewFiresAndOneScrolledOutDoesNotUntilADragBringsItIn) {
  HudServices::InstallMenuPanel(nullptr);
  GameScenes::AddWindow(BuildListWindow);
  ASSERT_TRUE(StartGame());
  runtime->step(1.0 / 60);
  auto* w = ListWindow::Instance;
  ASSERT_NE(w, nullptr);
  w->ShowWindow();
  runtime->runUntil(0.1, [] { return false; });
  ASSERT_TRUE(w->IsWindowShowed);

  const std::string content = "Canvas/WindowLists/ListWindow/Panel/Scroll View/Viewport/Content/";
  auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
  ASSERT_NE(ui, nullptr);
  auto row = [&](int i) { return ui->find(content + "Item" + std::to_string(i) + "/Button"); };
  ASSERT_NE(row(3), nullptr);
  engine::Input::tap(row(3));
  engine::Input::tap(row(20));
  runtime->step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{3}), w->clicked);

  // Rows of 140 with 10 between: a drag of 2250 px up puts row 16 at the top; row 20 is now in view.
  auto* viewRt = ui->find("Canvas/WindowLists/ListWindow/Panel/Scroll View")->getComponent<engine::RectTransform>();
  engine::Rect view = viewRt->worldRect();
  engine::Vec2 from{view.centerX(), view.yMin() + 40};
  engine::Input::drag(from, from + engine::Vec2{0, 2250}, 0, 10);
  runtime->step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{3}), w->clicked) << "a drag gives no click";
  engine::Input::tap(row(20));
  engine::Input::tap(row(3));
  runtime->step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{3, 20}), w->clicked);
}

}  // namespace
