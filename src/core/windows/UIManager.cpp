/*
 * Ties the scene's windows, toasts and periodic saving together. Creation publishes Instance,
 * collects the windows and hands the toast template its canvas; the start phase applies the music
 * setting and launches AutoSave. The static helpers work through Instance and do nothing while it
 * is null.
 */
#include "core/windows/UIManager.h"

#include "core/audio/FrameMusic.h"
#include "core/windows/GameTips.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanSystemInfo.h"
#include "data/records/FullSave.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/store/Prefs.h"

UIManager::~UIManager() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// Only direct children of the list object that carry a Window are collected. The toast type is
// written ::GameTips because the member of that name hides it here.
void UIManager::onCreated() {
  Instance = this;
  WindowsLists.clear();
  if (auto* lists = gameObject()->find("Canvas/WindowLists")) {
    for (int i = 0; i < lists->childCount(); ++i)
      if (auto* w = lists->child(i)->getComponent<Window>()) WindowsLists.emplace_back(w);
  }
  if (auto* mask = FullMask.get()) mask->setActive(false);
  // Toasts are copied under the interface canvas.
  if (auto* tips = GameTips.get())
    if (auto* toast = tips->getComponent<::GameTips>()) toast->SetUIManager(UICanvas.get());
}

void UIManager::onStarted() {
  auto* system = DatasManager::GetUserData<BeanSystemInfo>();
  if (system && !system->IsOpenMusic()) FrameMusic::StopMusic();
  startRoutine(AutoSave());
}

namespace {

// Polls until the background write is over, then lets FullSave::Settle report the result; a
// PrefsError is logged here so that it does not escape the routine.
engine::Routine HearSaveLand() {
  while (engine::Prefs::current().saving()) co_await engine::wait(0);
  try {
    FullSave::Settle(false);
  } catch (const engine::PrefsError& e) {
    engine::Log::error(std::string("Auto-save failed, the next save retries: ") + e.what());
  }
}

}  // namespace

engine::Routine UIManager::AutoSave() {
  while (true) {
    // The wait comes first, so the first save falls one full period after the start.
    co_await engine::wait(AutoSaveSeconds);
    if (!DatasManager::Instance) continue;
    engine::Log::info("<color=green>AutoSavePlayerPrefs</color>");
    // The file is written on the store's writer thread while the game goes on; another routine hears it land, so
    // that the saves keep their period.
    try {
      DatasManager::Instance->SaveBeanEntityInBackground();
      if (engine::Prefs::current().saving()) startRoutine(HearSaveLand());
    } catch (const engine::PrefsError& e) {
      engine::Log::error(std::string("Auto-save failed, the next save retries: ") + e.what());
    }
  }
}

// A window counts from Show until its hide has ended, so one that is still shrinking is open.
bool UIManager::IsOpenWindow() const {
  for (auto& w : WindowsLists)
    if (w && w->IsWindowShowed) return true;
  return false;
}

// Hidden windows need no filter, since CloseWindow returns at once for them.
void UIManager::HideAllWindow() {
  if (!Instance) return;
  // A copy: a window's close may reach back into the list.
  auto windows = Instance->WindowsLists;
  for (auto& w : windows)
    if (auto* win = w.get()) win->CloseWindow();
}

void UIManager::FullMaskShowHiden(bool show) {
  if (Instance)
    if (auto* mask = Instance->FullMask.get()) mask->setActive(show);
}
