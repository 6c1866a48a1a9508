/*
 * Turns the records set on the group into working buttons. On start, each button present gets a
 * listener that finds its record again by index and hands it to OnButtonClick, and each red dot is
 * hidden and set checking. OnButtonClick picks the window by the record's type; the task button
 * also takes down its dot's finger, and some taps tell the guide before their window opens.
 */
#include "hud/MenuPanelButton.h"

#include <stdexcept>
#include <string>

#include "academy/scene/AcademyServices.h"
#include "core/startup/GameManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "engine/kernel/GameObject.h"

void MenuPanelButton::onStarted() {
  for (std::size_t i = 0; i < ButtonExes.size(); ++i) {
    MenuButton& record = ButtonExes[i];
    if (auto* btn = record.ButtonEx.get()) {
      // Captures a handle and an index, not a reference to the record: by the time of the tap the
      // group may be gone or its list shorter, and both are checked again.
      btn->onClick.addListener([h = engine::Handle<MenuPanelButton>(this), i] {
        auto* group = h.get();
        if (!group || i >= group->ButtonExes.size()) return;
        const MenuButton& r = group->ButtonExes[i];
        group->OnButtonClick(r, r.RedDot.get());
      });
    }
    if (auto* dot = record.RedDot.get()) {
      // Hidden before the first check because RedDot reads its own visibility as the last result:
      // a task already finished at start then counts as newly finished and gets its banner.
      dot->gameObject()->setActive(false);
      dot->RunCheck();
    }
  }
}

void MenuPanelButton::OnButtonClick(const MenuButton& button, RedDot* redDot) {
  auto open = [](std::string_view window, WindowArgs args = {}) { WindowRegistry::ShowWindow(window, args); };
  switch (button.ButtonType) {
    case ButtonTypes::Settings:
      OpenSetting();
      break;
    // These types open nothing here, but need their cases, since the default throws.
    case ButtonTypes::Action1:
    case ButtonTypes::Action2:
    case ButtonTypes::Action3:
    case ButtonTypes::Action4:
      break;
    case ButtonTypes::Shop:
      open(WindowNames::ShopWindow, {0});
      break;
    case ButtonTypes::Tujian:
      open(WindowNames::WarriorGalleryWindow);
      break;
    case ButtonTypes::Guanli:
      open(WindowNames::GeneralInformationWindow);
      break;
    case ButtonTypes::Ditu:
      open(WindowNames::SceneChangeWindow);
      break;
    case ButtonTypes::Fuwen:
      GuideServices::SendEvent("ClickHolywaterBt");
      open(WindowNames::RunesGalleryWindow);
      break;
    case ButtonTypes::NoAd:
      OpenNoAds();
      break;
    case ButtonTypes::Task:
      if (redDot) redDot->TaskDisableFinger();
      GuideServices::SendEvent("ClickTaskBt");
      open(WindowNames::MainTaskWindow);
      break;
    case ButtonTypes::Debugger:
      OpenDebug();
      break;
    case ButtonTypes::HideUI: {
      // The flag flips first and its new value goes to both the group and the console: from false,
      // the first tap activates them and the next deactivates them.
      IsHold = !IsHold;
      gameObject()->setActive(IsHold);
      if (GameManager::Instance)
        if (auto* console = GameManager::Instance->DebugConsole.get()) console->setActive(IsHold);
      break;
    }
    case ButtonTypes::DoubleIncome:
      OpenDoubleIncome();
      break;
    case ButtonTypes::Newbie:
      OpenNewbiePack();
      break;
    case ButtonTypes::SignIn:
      open(WindowNames::SignInWindow);
      break;
    default:
      throw std::out_of_range("ButtonTypes " + std::to_string(int(button.ButtonType)));
  }
}
