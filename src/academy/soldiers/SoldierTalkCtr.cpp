/*
 * Runs the bubble as a chain of tweens: SetData grows it, the completion starts a timed wait, and
 * Shrink closes it and switches the object off. With the defaults that is 1/6 s, 2.5 s and 1/6 s,
 * about 2.8 s.
 */
#include "academy/soldiers/SoldierTalkCtr.h"

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/Ease.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/ui/Ui.h"

void SoldierTalkCtr::SetData(const std::string& msg) {
  gameObject()->setActive(true);
  transform().setLocalScale({0, 0, 0});
  if (auto* label = tTalk.get()) {
    label->gameObject()->setActive(!msg.empty());
    label->text = msg;
  }
  engine::Layout::rebuildNow(getComponent<engine::RectTransform>());
  // Stops whichever stage an earlier text had reached. The wait is bound to the transform as well,
  // so an old wait cannot shrink the new text early.
  engine::Tweens::killTarget(&transform());
  engine::Handle<SoldierTalkCtr> self(this);
  tween_ = engine::tweenScale(transform(), 1.f, 1.0 / ScaleSpeed)
               .speedBased(ScaleSpeed)
               .ease(engine::Ease::OutBack)
               .onComplete([self] {
                 if (auto* s = self.get())
                   s->tween_ = engine::Tweens::delayedCall(
                       s->hideTime,
                       [self] {
                         if (auto* s2 = self.get()) s2->Shrink();
                       },
                       engine::targetOf(s->transform()));
               });
}

void SoldierTalkCtr::Shrink() {
  engine::Handle<SoldierTalkCtr> self(this);
  tween_ = engine::tweenScale(transform(), 0.f, 1.0 / ScaleSpeed)
               .speedBased(ScaleSpeed)
               .ease(engine::Ease::OutBack)
               .onComplete([self] {
                 if (auto* s = self.get()) s->gameObject()->setActive(false);
               });
}

void SoldierTalkCtr::onDestroyed() { engine::Tweens::killTarget(&transform()); }

// Points the clone at its own label and drops the tween handle copied from the source.
void SoldierTalkCtr::onCloned(const engine::CloneMap& map) {
  tTalk = map.remap(tTalk.get());
  tween_ = {};
}
