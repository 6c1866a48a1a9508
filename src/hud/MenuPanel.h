// The HUD root of the game scene: the four edge panels, the landing points of the flying icons, the speed-up bar,
// the task banner and the no-ads button. It keeps the process-wide list of open windows for the window
// framework, shows the shortage tips (offering more gold where it can), and decides at start whether the
// offline-income window or the daily sign-in comes up first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/BridgeServices.h"
#include "core/effects/UIEffectMgr.h"
#include "core/services/HudServices.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class TaskBar;

class MenuPanel : public engine::Component,
                  public IMenuPanel,
                  public IShortageTips,
                  public IFlyIconTargets,
                  public IBridgeScreens {
 public:
  static inline MenuPanel* Instance = nullptr;
  // Names of the open popup windows, in opening order; lives as long as the process.
  static std::vector<std::string>& OpenWindow();
  static void AddOpenWindow(const std::string& windowName);
  static void RemoveCloseWindow(const std::string& windowName);
  // MenuPanel.ShowGameTips: the text by kind; on gold, the gold advert's window or, while today's count lasts,
  // the online-revenue window; then the toast.
  static void ShowGameTips(InfoIconEnum kind);
  // SignInWindow.AutoOpenShowSignIn, set by the sign-in window; until then the check reports the window missing.
  static inline std::function<void()> SignInAutoOpen;

  engine::Handle<engine::RectTransform> TopMenu, BottomMenu, LeftMenu, RightMenu;
  engine::Handle<engine::GameObject> Action1, Action2, Action3, Action4;
  engine::Handle<engine::Button> Debug;
  engine::Handle<engine::GameObject> hidUiButton;
  engine::Handle<engine::GameObject> IconCoinsEndPos, IconGemsEndPos, IconHonorsEndPos, IconRunesEndPos,
      IconSolderSoulEndPos;
  engine::Handle<engine::GameObject> AdSpeedBar;
  engine::Handle<::TaskBar> TaskBar;
  engine::Handle<engine::GameObject> NoAdsBtn;
  // The gold advert icon (AdvertMenuItem of RewardCoin): on screen while its object is active.
  engine::Handle<engine::GameObject> RewardCoinAd;

  ~MenuPanel() override;

  void ShowHideNoAdsBtn();
  void ShowOrHolden(bool isShow);
  void ShowHideMenu(bool isShow);

  // IMenuPanel
  bool Exists() const override { return Instance != nullptr; }
  void AddOpenWindow(std::string_view window) override { AddOpenWindow(std::string(window)); }
  void RemoveCloseWindow(std::string_view window) override { RemoveCloseWindow(std::string(window)); }
  bool IsOpenWindowEmpty() const override { return OpenWindow().empty(); }
  // IShortageTips
  void ShowShortage(InfoIconEnum kind) override { ShowGameTips(kind); }
  // IFlyIconTargets
  engine::GameObject* EndPos(IconType type) const override;
  // IBridgeScreens
  void ShowTipKey(std::string_view key) override { HudServices::ShowTipKey(key); }
  void ShowPurchaseSuccess(int groupId) override { HudServices::ShowPurchaseSuccess(groupId); }

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  void OnDataModify(ChangeNotifys kind);
  // The offline window, or the sign-in check 0.1 s later.
  void ShowFirstWindows();
  void AutoOpenShowSignIn() override;
  void InitSpeedBar();
  void Install(bool on);
};
