// The running game (the shared harness) on the shipped chapter with the management windows placed, recording
// shortage tips and sounds; paths are under the training room unless they name another window.
#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "academy/build/BuildMgr.h"
#include "academy/scene/AcademyScene.h"
#include "academy/staff/TeacherMgr.h"
#include "bridge/RecordingHost.h"
#include "core/services/HudServices.h"
#include "core/startup/GameScenes.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/ChangeNotify.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Scenes.h"
#include "engine/store/Prefs.h"
#include "engine/store/Resources.h"
#include "engine/ui/Input.h"
#include "engine/values/Format.h"
#include "engine/values/Json.h"
#include "kit/WindowKit.h"
#include "screens/ScreensScene.h"
#include "screens/teachers/OfficeWindow.h"
#include "screens/training/TrainingRoomWindow.h"
#include "tests/support/GameHarness.h"

struct Tips : IShortageTips {
  std::vector<InfoIconEnum> shown;
  void ShowShortage(InfoIconEnum kind) override { shown.push_back(kind); }
};

struct Sounds : ISoundService {
  std::vector<std::string> played;
  void PlayEffect(std::string_view clip, bool) override { played.emplace_back(clip); }
  int count(std::string_view clip) const { return int(std::count(played.begin(), played.end(), clip)); }
};

class GameWindowsFixture : public GameHarness {
 protected:
  GameWindowsFixture() {
    BeforeTeardown([] {
      HudServices::InstallShortageTips(nullptr);
      GameServices::InstallSound(nullptr);
    });
    Start();
  }
  ~GameWindowsFixture() override { EndProcess(); }

  // From the first frame to the running game scene with the windows placed.
  void Start() {
    started = Boot(
        [] {
          AcademyScene::Register();
          ScreensScene::Register();
        },
        [] { return BuildMgr::Instance != nullptr; });
    HudServices::InstallShortageTips(&tips);
    GameServices::InstallSound(&sounds);
    ChangeNotify::DataModifyHandleByIntArray().connect(
        [this](ChangeNotifys kind, const std::vector<int>& groups) { heard.emplace_back(kind, groups); });
  }

  // A new process on what the store saved, started again.
  void Restart() {
    NewProcess();
    Start();
  }

  static BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
  static const DataBuilder& Builder() { return *DatasManager::GetUserData<DataBuilder>(); }
  // Under the training room window unless the path names another window ("OfficeWindow:Panel/...").
  static engine::GameObject* Node(const std::string& path) {
    const auto c = path.find(':');
    return c == std::string::npos ? WindowNode("TrainingRoomWindow", path)
                                  : WindowNode(path.substr(0, c), path.substr(c + 1));
  }
  // Found and active with its parents.
  static bool Shown(const std::string& path) {
    auto* n = Node(path);
    return n && n->activeInHierarchy();
  }
  static std::string TextOf(const std::string& path) { return TextAt(Node(path), path); }
  void Open(const WindowArgs& args) {
    ASSERT_NE(TrainingRoomWindow::Instance, nullptr);
    // Through the room's own tap path for a plain opening.
    TrainingRoomWindow::Instance->ShowWindow(args);
    runtime->step(0.05);
  }
  void Tap(const std::string& path) { TapNode(Node(path), path); }
  void CloseWindow() {
    Tap("Panel/Header/Close");
    runtime->step(1.0);
  }
  int FloatLabels(const std::string& item) const {
    int n = 0;
    if (auto* i = Node("Panel/viewRoom/" + item))
      for (int k = 0; k < i->childCount(); ++k)
        if (auto* c = i->child(k); c->name().rfind("FloatInCome", 0) == 0 && c->activeSelf()) ++n;
    return n;
  }
  std::string FloatText(const std::string& item) const {
    if (auto* i = Node("Panel/viewRoom/" + item))
      for (int k = 0; k < i->childCount(); ++k)
        if (auto* c = i->child(k); c->name().rfind("FloatInCome", 0) == 0 && c->activeSelf())
          if (auto* t = c->find("Number")) return t->template getComponent<engine::Text>()->text;
    return "";
  }

  Tips tips;
  Sounds sounds;
  bool started = false;
  std::vector<std::pair<ChangeNotifys, std::vector<int>>> heard;
};
