// The real game (the shared harness) up to its running game scene, with the academy and the HUD; windows that
// other issues bring stand in as probes that record how they were opened.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "bridge/RecordingHost.h"
#include "core/startup/GameScenes.h"
#include "core/windows/BaseWindow.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/ui/Ui.h"
#include "hud/HudScene.h"
#include "hud/MenuPanel.h"
#include "tests/support/GameHarness.h"

// A window of another issue: it records every opening with its arguments.
class ProbeWindow : public BaseWindow<ProbeWindow> {
 public:
  std::vector<WindowArgs> opened;

 protected:
  void OnShowSetData(const WindowArgs& args) override { opened.push_back(args); }
  void OnDataModifyNotify(ChangeNotifys) override {}
};

class HudFixture : public GameHarness {
 protected:
  HudFixture() {
    AfterTeardown([] { MenuPanel::OpenWindow().clear(); });
  }
  ~HudFixture() override {
    EndProcess();
    MenuPanel::SignInAutoOpen = nullptr;
  }

  // Probe windows under these names, placed before the game starts.
  void Probes(std::vector<std::string> names) { probes = std::move(names); }

  // From the first frame to the running game scene with its HUD started.
  bool StartGame(bool skipGuide = true) {
    return Boot(
        [this] {
          for (const auto& name : probes)
            GameScenes::AddWindow([name](engine::GameObject& lists) {
              auto* obj = engine::RectTransform::create(name, &lists)->gameObject();
              engine::RectTransform::create("Panel", obj);
              obj->addComponent<ProbeWindow>();
            });
          AcademyScene::Register();
          HudScene::Register();
        },
        [] { return MenuPanel::Instance != nullptr; }, skipGuide);
  }

  // A new process on what the store saved.
  void Restart() { NewProcess(); }

  ProbeWindow* Probe(const std::string& name) const {
    auto* obj = WindowNode(name, "");
    return obj ? obj->getComponent<ProbeWindow>() : nullptr;
  }
  static engine::GameObject* Hud(const std::string& path) { return UiNode("MenuPanel/" + path); }

  std::vector<std::string> probes;
};
