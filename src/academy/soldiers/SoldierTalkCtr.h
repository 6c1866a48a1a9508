// The speech bubble over a soldier, a teacher or a tutorial figure: pops in with its text, holds, shrinks away and
// deactivates itself. A new text while it shows starts it again from nothing.
#pragma once

#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Tween.h"
#include "engine/ui/Ui.h"

class SoldierTalkCtr : public engine::Component {
 public:
  // Scale units per second of the grow and the shrink.
  static constexpr double ScaleSpeed = 6;

  // A plain label: the text comes localised, a translating label would look it up again on its start.
  engine::Handle<engine::Text> tTalk;
  float hideTime = 2.5f;

  void SetData(const std::string& msg);

 protected:
  void onDestroyed() override;
  void onCloned(const engine::CloneMap& map) override;

 private:
  void Shrink();
  engine::Tween tween_;
};
