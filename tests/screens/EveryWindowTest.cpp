// Every window the kit has registered, in the running game: each path of its table resolves, each button under it
// answers a tap, once opened no text shows a raw text key (a key missing from the texts), and only a shown window
// hears the balance change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "core/startup/GameManager.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "engine/values/DateTime.h"
#include "hud/HudScene.h"
#include "hud/MenuPanel.h"
#include "kit/WindowKit.h"
#include "screens/ScreensScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/WindowOpenings.h"

namespace {

// The whole game: the academy, the screens and the HUD, so the windows of every library are walked.
class EveryWindowTest : public GameHarness {
 protected:
  EveryWindowTest() {
    AfterTeardown([] { MenuPanel::OpenWindow().clear(); });
    started = Boot(
        [] {
          AcademyScene::Register();
          ScreensScene::Register();
          HudScene::Register();
        },
        [] { return BuildMgr::Instance != nullptr && MenuPanel::Instance != nullptr; });
  }
  ~EveryWindowTest() override {
    EndProcess();
    MenuPanel::SignInAutoOpen = nullptr;
  }

  static engine::GameObject* Root(const std::string& name) {
    auto* ui = engine::GameObject::findGlobal(GameScenes::UIRootName);
    return ui ? ui->find("Canvas/WindowLists/" + name) : nullptr;
  }
  static bool LooksLikeKey(const std::string& text) { return text.rfind("key_", 0) == 0 || text.rfind("Key_", 0) == 0; }

  bool started = false;
};

// The shop opens at its gem tab in this walk.
const std::map<std::string, WindowArgs> kOverrides = {{"ShopWindow", {3}}};

TEST_F(EveryWindowTest, PathsResolveButtonsAnswerAndNoTextKeyIsMissing) {
  ASSERT_TRUE(started);
  ASSERT_FALSE(WindowKit::Windows().empty());
  for (std::string_view hud : {"AdvertWindow"})
    EXPECT_TRUE(std::any_of(WindowKit::Windows().begin(), WindowKit::Windows().end(),
                            [&](const WindowKit::Registration& r) { return r.name == hud; }))
        << hud << " is walked";
  DatasManager::SetPlayerHonor(1e6);
  // The developer panel opens only with the host's debug switch.
  GameManager::ShowDebug = true;
  AfterTeardown([] { GameManager::ShowDebug = false; });
  for (const auto& w : WindowKit::Windows()) {
    SCOPED_TRACE(w.name);
    auto* root = Root(w.name);
    ASSERT_NE(root, nullptr) << "placed in the game scene";
    for (const auto& path : w.paths) EXPECT_NE(root->find(path), nullptr) << path;

    // Every other window hidden: none of them hears a change.
    const std::size_t listeners = ChangeNotify::DataModifyHandleSingle().size();
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, WindowOpening(w.name, kOverrides)));
    runtime->step(0.1);
    ASSERT_TRUE(root->activeSelf());
    EXPECT_EQ(listeners + 1, ChangeNotify::DataModifyHandleSingle().size()) << "one handler while shown";
    for (auto* b : root->getComponentsInChildren<engine::Button>(true))
      EXPECT_GT(b->onClick.listenerCount(), 0)
          << b->gameObject()->name() << " under " << b->gameObject()->parent()->name();
    for (auto* t : root->getComponentsInChildren<engine::Text>(true))
      EXPECT_FALSE(LooksLikeKey(t->text)) << t->gameObject()->name() << ": " << t->text;
    if (auto* window = root->getComponent<Window>()) window->CloseWindow();
    runtime->step(1.0);
    EXPECT_EQ(listeners, ChangeNotify::DataModifyHandleSingle().size()) << "dropped on close";
  }
}

// What a window shows lies on its panel: a long list scrolls inside its own clipped viewport instead of running
// past the panel's edge. A node's drawn part is its rectangle cut by the masks above it.
TEST_F(EveryWindowTest, NothingShowsPastTheWindowsPanel) {
  ASSERT_TRUE(started);
  DatasManager::SetPlayerHonor(1e6);
  GameManager::ShowDebug = true;
  AfterTeardown([] { GameManager::ShowDebug = false; });
  auto cut = [](engine::Rect a, const engine::Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  };
  for (const auto& w : WindowKit::Windows()) {
    auto* root = Root(w.name);
    ASSERT_NE(root, nullptr) << w.name;
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, WindowOpening(w.name, kOverrides)));
    runtime->runUntil(1.0, [] { return false; });  // past the pop-in
    engine::Layout::rebuildAll();
    auto* panel = root->find("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect edge = panel->getComponent<engine::RectTransform>()->worldRect();
    for (auto* g : panel->getComponentsInChildren<engine::Graphic>()) {
      if (!g->isActiveAndEnabled() || g->color.a <= 0) continue;
      if (auto* t = dynamic_cast<engine::Text*>(g); t && t->text.empty()) continue;
      engine::Rect shown = g->getComponent<engine::RectTransform>()->worldRect();
      for (auto* o = g->gameObject()->parent(); o && o != panel; o = o->parent())
        if (auto* mask = o->getComponent<engine::RectMask2D>(); mask && mask->enabled())
          shown = cut(shown, o->getComponent<engine::RectTransform>()->worldRect());
      if (shown.width <= 0 || shown.height <= 0) continue;
      constexpr float slack = 1;
      EXPECT_TRUE(shown.xMin() >= edge.xMin() - slack && shown.xMax() <= edge.xMax() + slack &&
                  shown.yMin() >= edge.yMin() - slack && shown.yMax() <= edge.yMax() + slack)
          << w.name << ": " << g->gameObject()->name() << " under " << g->gameObject()->parent()->name()
          << " shows at (" << shown.xMin() << ", " << shown.yMin() << ")-(" << shown.xMax() << ", " << shown.yMax()
          << ") past the panel (" << edge.xMin() << ", " << edge.yMin() << ")-(" << edge.xMax() << ", " << edge.yMax()
          << ")";
    }
    if (auto* window = root->getComponent<Window>()) window->CloseWindow();
    runtime->runUntil(1.0, [] { return false; });
  }
}

}  // namespace
