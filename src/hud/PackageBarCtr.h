// The HUD badge of the bought online-income bonus: "+N%" while a pack is bought, hidden otherwise; a tap opens a
// bubble naming the pack and its bonus, which closes on a second tap or by itself after 3 s.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class PackageBarCtr : public engine::Component {
 public:
  static constexpr double FadeSeconds = 0.15;
  static constexpr double AutoCloseSeconds = 3;

  engine::Handle<engine::Text> tAddition, tPackageName, tPackageInfo;
  engine::Handle<engine::RectTransform> viewInfo;
  engine::Handle<engine::CanvasGroup> viewCg;

  // The tap on the badge: opens the bubble when hidden, closes it when shown.
  void Click();
  void HandlePaySucess();
  void ShowInfo(bool open);
  void AutoClose() { ShowInfo(false); }

 protected:
  void onStarted() override;
  const engine::MethodTable* methodTable() const override;
};
