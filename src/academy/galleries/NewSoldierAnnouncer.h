// Announces a soldier type produced for the first time: on the first-success notification it waits until no
// window and no guide step is on screen (trying again every second), then marks the type, unlocks it and opens
// the unlock window with [type]. Only the latest waiting type is announced; an earlier one waits for its next
// promotion.
#pragma once

#include "engine/kernel/Component.h"

class NewSoldierAnnouncer : public engine::Component {
 public:
  static constexpr double RetrySeconds = 1;

  // The type waiting to be announced; 0 for none.
  int Pending() const { return _pending; }
  void OpenNewSoldier();

 protected:
  void onStarted() override;
  void onDestroyed() override;
  const engine::MethodTable* methodTable() const override;

 private:
  static bool CanShow();
  int _pending = 0;
};
