// The game scene's UI root: lists the windows under "Canvas/WindowLists", answers whether one is open, closes them
// all for the tutorial, and runs the auto-save.
#pragma once

#include <vector>

#include "core/windows/Window.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

class UIManager : public engine::Component {
 public:
  static inline UIManager* Instance = nullptr;
  // Seconds between two auto-saves; 300 in the game (the runner may shorten it for tests).
  static constexpr double DefaultAutoSaveSeconds = 300;
  static inline double AutoSaveSeconds = DefaultAutoSaveSeconds;

  ~UIManager() override;

  // Set by the scene.
  engine::Handle<engine::GameObject> UICamera;
  engine::Handle<engine::GameObject> UICanvas;
  engine::Handle<engine::GameObject> MenuPanel;
  engine::Handle<engine::GameObject> BattleMenu;
  engine::Handle<engine::GameObject> TaskTips;
  engine::Handle<engine::GameObject> GameTips;
  engine::Handle<engine::GameObject> FullMask;
  std::string matGray = "matGray";

  // Built when created, in child order.
  std::vector<engine::Handle<Window>> WindowsLists;

  engine::GameObject* GetUICamera() const { return UICamera.get(); }
  engine::GameObject* GetUICanvas() const { return UICanvas.get(); }
  engine::GameObject* GetMenuPanel() const { return MenuPanel.get(); }
  engine::GameObject* GetTaskTips() const { return TaskTips.get(); }

  bool IsOpenWindow() const;
  static void HideAllWindow();
  static void FullMaskShowHiden(bool show);

  // Forever: every AutoSaveSeconds, a full save when there is a save set. A failed save is logged and retried by
  // the next one (its writes stay pending).
  engine::Routine AutoSave();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
};
