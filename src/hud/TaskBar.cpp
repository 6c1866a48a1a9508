/*
 * Plays the task-complete banner: ShowTaskBar places it at the bottom, then moves and fades it
 * side by side, and the end of the move hides it. IsShow is true meanwhile, and RedDot reads it to
 * avoid starting the banner twice.
 */
#include "hud/TaskBar.h"

#include "data/economy/GameServices.h"
#include "engine/kernel/GameObject.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"

void TaskBar::onCreated() {
  IsShow = false;
  if (auto* g = canvasGroup.get()) g->alpha = 0;
  gameObject()->setActive(false);
}

void TaskBar::ShowTaskBar() {
  IsShow = true;
  gameObject()->setActive(true);
  auto* rt = getComponent<engine::RectTransform>();
  if (rt) {
    // Ends a move still running, so a repeated show starts from the bottom with a single tween on
    // the position.
    engine::Tweens::killTarget(static_cast<const engine::Component*>(rt));
    rt->anchoredPosition = {0, StartY};
  }
  if (auto* g = canvasGroup.get()) {
    engine::Tweens::killTarget(static_cast<const engine::Component*>(g));
    g->alpha = 1;
    // The 2 s delay plus the 0.5 s fade equals the 2.5 s rise, so the banner is transparent just
    // as it is deactivated.
    engine::tweenFade(*g, 0, FadeSeconds).delay(FadeDelay);
  }
  GameServices::PlayEffect("taskComplete");
  engine::Handle<TaskBar> self(this);
  auto done = [self] {
    if (auto* t = self.get()) {
      t->IsShow = false;
      t->gameObject()->setActive(false);
    }
  };
  // Without a rectangle no tween would ever finish, and IsShow would stay true, so the end runs at
  // once.
  if (rt)
    engine::tweenAnchoredY(*rt, EndY, RiseSeconds).onComplete(done);
  else
    done();
}

void TaskBar::HidenTaskBar() {
  IsShow = false;
  gameObject()->setActive(false);
}
