// A group of HUD buttons: each record's type fixes what its tap opens; a record's red dot starts watching when the
// group starts.
#pragma once

#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "hud/ButtonTypes.h"
#include "hud/RedDot.h"

struct MenuButton {
  ::ButtonTypes ButtonType = ::ButtonTypes::Settings;
  engine::Handle<::ButtonEx> ButtonEx;  // may be absent
  engine::Handle<::RedDot> RedDot;      // may be absent
};

class MenuPanelButton : public engine::Component {
 public:
  std::vector<MenuButton> ButtonExes;
  bool IsHold = false;

  // The tap of a record; a type outside 0 to 16 is an out-of-range error.
  void OnButtonClick(const MenuButton& button, RedDot* redDot);

 protected:
  void onStarted() override;
};
