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

// The opening a window is walked with: the first classroom unless it needs another building.
const std::map<std::string, WindowArgs> kOpenings = {{"TeacherListWindow", {17}},
                                                     {"OfficeWindow", {17}},
                                                     {"DormitoryWindow", {11}},
                                                     {"DiningHallWindow", {12}},
                                                     {"TavernWindow", {13}},
                                                     {"SpecialWindow", {27}},
                                                     {"RegistrationWindow", {1}},
                                                     {"DressingRoomWindow", {3}},
                                                     {"AdvancedWindow", {9}},
                                                     {"WarriorGalleryInfoWindow", {1, 0}},
                                                     {"WarriorUnlockWindow", {1}},
                                                     // The HUD's windows.
                                                     {"AdvertWindow", {2}},
                                                     // The shop at its gem tab, and 90 minutes away.
                                                     {"ShopWindow", {3}},
                                                     {"OffLineWindow", {engine::TimeSpan::fromMinutes(90)}}};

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
    auto it = kOpenings.find(w.name);
    ASSERT_TRUE(WindowRegistry::ShowWindow(w.name, it == kOpenings.end() ? WindowArgs{5} : it->second));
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

}  // namespace
