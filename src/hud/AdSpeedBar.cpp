#include "hud/AdSpeedBar.h"

#include "academy/offers/TrainingSpeedUp.h"
#include "data/economy/ChangeNotify.h"
#include "engine/kernel/GameObject.h"

void AdSpeedBar::onCreated() {
  // Made hidden: an invoke fires on an inactive object too.
  invoke("Init", 0);
}

const engine::MethodTable* AdSpeedBar::methodTable() const {
  static const auto table = engine::MethodTable::of<AdSpeedBar>({{"Init", &AdSpeedBar::Init}});
  return &table;
}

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
