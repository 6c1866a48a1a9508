/*
 * Connects window code to the HUD through four pointers that the Install functions set and that
 * are not owned here, so each must be reset to null before its object goes away. A shortage goes
 * to the installed tips service or falls back to a plain toast, while shop and purchase requests
 * pass on to the window code.
 */
#include "core/services/HudServices.h"

#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/GameServices.h"

namespace {
IMenuPanel* g_menuPanel = nullptr;
IMenuIconManager* g_iconManager = nullptr;
IDebugWindow* g_debugWindow = nullptr;
IShortageTips* g_tips = nullptr;
}  // namespace

namespace HudServices {
void InstallMenuPanel(IMenuPanel* s) { g_menuPanel = s; }
void InstallMenuIconManager(IMenuIconManager* s) { g_iconManager = s; }
void InstallDebugWindow(IDebugWindow* s) { g_debugWindow = s; }
IMenuPanel* MenuPanel() { return g_menuPanel; }
// Filters out a manager that is installed but reports itself absent, so callers need only a null
// check. MenuPanel returns its pointer unfiltered, which is why MenuPanelExists tests both.
IMenuIconManager* MenuIconManager() { return g_iconManager && g_iconManager->Exists() ? g_iconManager : nullptr; }
IDebugWindow* DebugWindow() { return g_debugWindow; }
bool MenuPanelExists() { return g_menuPanel && g_menuPanel->Exists(); }

void InstallShortageTips(IShortageTips* s) { g_tips = s; }

void ShowGameTips(InfoIconEnum kind) {
  if (g_tips) {
    g_tips->ShowShortage(kind);
    return;
  }
  GameTips::ShowGameTips("", ShortageText(kind), TitleIconEnum::NONE, kind);
}

void ShowShop(int tab) { WindowRegistry::ShowWindow(WindowNames::ShopWindow, {tab}); }

void ShowPurchaseSuccess(int shopGroup, double coins) { OpenPurchaseSuccess({shopGroup, coins}); }

void ShowTipKey(std::string_view key) {
  GameTips::ShowGameTips("", GameServices::GetLanguage(key), TitleIconEnum::NONE, InfoIconEnum::NONE);
}

std::string ShortageText(InfoIconEnum kind) {
  switch (kind) {
    case InfoIconEnum::COINS:
      return GameServices::GetLanguage("key_136");
    case InfoIconEnum::GEMS:
      return GameServices::GetLanguage("key_zuanshibuzu");
    case InfoIconEnum::SOLIDERSOUL:
      return GameServices::GetLanguage("key_zhanhunbuzu");
    case InfoIconEnum::RUNNS:
      return GameServices::GetLanguage("key_fuwnbuzu");
    case InfoIconEnum::HONRO:
      return GameServices::GetLanguage("key_156");
    // Other kinds, NONE among them, have no shortage text, so the fallback toast would show an
    // empty message for them.
    default:
      return "";
  }
}
}  // namespace HudServices
