#include "core/services/HudServices.h"

namespace {
IMenuPanel* g_menuPanel = nullptr;
IMenuIconManager* g_iconManager = nullptr;
IDebugWindow* g_debugWindow = nullptr;
}  // namespace

namespace HudServices {
void InstallMenuPanel(IMenuPanel* s) { g_menuPanel = s; }
void InstallMenuIconManager(IMenuIconManager* s) { g_iconManager = s; }
void InstallDebugWindow(IDebugWindow* s) { g_debugWindow = s; }
IMenuPanel* MenuPanel() { return g_menuPanel; }
IMenuIconManager* MenuIconManager() { return g_iconManager && g_iconManager->Exists() ? g_iconManager : nullptr; }
IDebugWindow* DebugWindow() { return g_debugWindow; }
bool MenuPanelExists() { return g_menuPanel && g_menuPanel->Exists(); }
}  // namespace HudServices
