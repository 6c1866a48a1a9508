// What the start-up and window code uses of the HUD (the menu panel, its icon manager, the debug window). The HUD
// installs its implementations; until then there is no HUD: nothing is listed and nothing slides.
#pragma once

#include <string>
#include <string_view>

#include "core/windows/GameTips.h"

class IMenuPanel {
 public:
  virtual ~IMenuPanel() = default;
  // MenuPanel.Instance exists (the game scene's HUD root).
  virtual bool Exists() const = 0;
  // MenuPanel.OpenWindow: names of the open popup windows.
  virtual void AddOpenWindow(std::string_view window) = 0;
  virtual void RemoveCloseWindow(std::string_view window) = 0;
  virtual bool IsOpenWindowEmpty() const = 0;
};

class IMenuIconManager {
 public:
  virtual ~IMenuIconManager() = default;
  virtual bool Exists() const = 0;
  virtual void HideSettingButton() = 0;
  virtual void ShowSettingButton() = 0;
};

class IDebugWindow {
 public:
  virtual ~IDebugWindow() = default;
  virtual bool IsWindowShowed() const = 0;
  virtual void SetFps(const std::string& text) = 0;
  // DebugWindow.OnLogMessage: one line at the end of its log.
  virtual void OnLogMessage(const std::string& message) = 0;
};

// MenuPanel.ShowGameTips: the shortage toast of a currency, which may offer a way to get more.
class IShortageTips {
 public:
  virtual ~IShortageTips() = default;
  virtual void ShowShortage(InfoIconEnum kind) = 0;
};

namespace HudServices {
// Each Install takes a service owned elsewhere; null uninstalls.
void InstallMenuPanel(IMenuPanel* s);
void InstallMenuIconManager(IMenuIconManager* s);
void InstallDebugWindow(IDebugWindow* s);
IMenuPanel* MenuPanel();              // null while no HUD is installed
IMenuIconManager* MenuIconManager();  // null while none is installed or it does not exist
IDebugWindow* DebugWindow();
bool MenuPanelExists();

// What the screens and the HUD ask of each other. Without a HUD the shortage tip is the bare toast.
void InstallShortageTips(IShortageTips* s);
void ShowGameTips(InfoIconEnum kind);
// ShopWindow.ShowWindow([tab]): 3 gems, 4 coins.
void ShowShop(int tab);
// PurchaseSucessWindow.ShowWindow([group]) or ([group, coins]) for coin groups of 100 and up.
void ShowPurchaseSuccess(int shopGroup, double coins = 0);
// The toast of a localisation key with no title and no icons ("key_notfindad").
void ShowTipKey(std::string_view key);
// The shortage text of a kind in the chosen language; empty for a kind outside 0 to 4.
std::string ShortageText(InfoIconEnum kind);
}  // namespace HudServices
