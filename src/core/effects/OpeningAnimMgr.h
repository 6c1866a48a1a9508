// The game scene's opening-sequence switch: it hides the sequence's timeline when the scene starts.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Timeline.h"

class OpeningAnimMgr : public engine::Component {
 public:
  // The soldier spawner waits while it is set; the game never plays the sequence.
  static inline bool IsRunOpeningAnim = false;
  engine::Handle<engine::Timeline> timeline;

 protected:
  void onStarted() override;
};
