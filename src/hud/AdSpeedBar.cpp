/*
 * Runs the speed-up countdown as a routine that rewrites the label until TrainingSpeedUp has no
 * time left, then hides the bar.
 */
#include "hud/AdSpeedBar.h"

#include "academy/offers/TrainingSpeedUp.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/GameObject.h"

void AdSpeedBar::onEnabled() {
  if (!initing_) Init();
}

void AdSpeedBar::Init() {
  if (!TrainingSpeedUp::Remaining()) {
    gameObject()->setActive(false);
    return;
  }
  initing_ = true;
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::TrainingSpeedBegin);
  gameObject()->setActive(true);
  initing_ = false;
  // Under a hidden parent the bar is still inactive here; onEnabled then calls Init again once it
  // shows.
  if (isActiveAndEnabled()) startRoutine(Countdown());
}

engine::Routine AdSpeedBar::Countdown() {
  for (;;) {
    auto text = TrainingSpeedUp::Tick();
    if (auto* label = CurrentTime.get()) label->text = text ? *text : "00:00";
    if (!text) {
      gameObject()->setActive(false);
      co_return;
    }
    co_await engine::wait(1);
  }
}
