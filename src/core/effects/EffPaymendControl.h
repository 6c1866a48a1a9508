// The floating number over a soldier who pays or gains experience: a plus sign and the whole amount, gone 2 s
// after it is set.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class EffPaymendControl : public engine::Component {
 public:
  static constexpr double LifeSeconds = 2;
  engine::Handle<engine::Text> text;  // world-space text

  // "+{0:N0}": rounded to a whole number, with the current culture's group separators.
  void SetData(double amount);

 protected:
  void onCloned(const engine::CloneMap& map) override;
};
