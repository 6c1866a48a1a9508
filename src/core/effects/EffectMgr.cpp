/*
 * Spawns world effects by copying templates and flies the soldiers' arrows. The Show methods go
 * through Copy and then either set a removal time themselves or rely on one carried by the
 * template. An arrow is also a copy: CreateSoldierArrow configures it, SetData fixes its path and
 * starts Fly, and Fly moves it in fixed steps, reports the hit and removes it. A missing template
 * makes the effect silently absent.
 */
#include "core/effects/EffectMgr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio/FxSound.h"
#include "core/effects/AutoDestroy.h"
#include "core/effects/EffPaymendControl.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Random.h"

EffectMgr::~EffectMgr() {
  if (Instance == this) Instance = nullptr;
}

void EffectMgr::onCreated() { Instance = this; }

// The check keeps a manager that goes away late from clearing the pointer of one created after it.
void EffectMgr::onDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void EffectMgr::onStarted() {
  for (auto* t : {effPayment.get(), effAddExp.get(), effAddExp2.get(), effNewAdorn.get()})
    if (t) t->setActive(false);
}

// Copies become children of the manager, so they go with it. The position is set before
// activation, so whatever starts on activation already finds the copy in place. Callers must
// handle the null returned for an unset template.
engine::GameObject* EffectMgr::Copy(engine::GameObject* tmpl, engine::Vec3 position) {
  if (!tmpl) return nullptr;
  auto* copy = engine::instantiate(*tmpl, gameObject());
  copy->transform().setPosition(position);
  copy->setActive(true);
  return copy;
}

// The number removes itself through SetData; the gold copy is timed separately because its
// template may carry an AutoDestroy with another lifetime.
void EffectMgr::ShowPayment(double amount, engine::Vec3 position, bool isShowGold) {
  if (auto* copy = Copy(effPayment.get(), position + engine::Vec3{0, 0.5f, 0})) {
    if (auto* number = copy->getComponent<EffPaymendControl>()) number->SetData(amount);
  }
  if (!isShowGold) return;
  // The sparkle's template may remove itself; otherwise it goes with the number.
  if (auto* gold = Copy(effGold.get(), position + engine::Vec3{0, 0.7f, 0}); gold && !gold->getComponent<AutoDestroy>())
    engine::destroy(gold, EffPaymendControl::LifeSeconds);
}

void EffectMgr::ShowAddExp(double amount, engine::Vec3 position) {
  if (auto* copy = Copy(effAddExp.get(), position + engine::Vec3{0, 0.65f, 0}))
    if (auto* number = copy->getComponent<EffPaymendControl>()) number->SetData(amount);
}

// The particle systems are started by hand, and the whole copy goes after 1 s whether or not they
// have finished.
void EffectMgr::ShowNewAorn(engine::Vec3 position, bool isSpecial) {
  auto* copy = Copy(isSpecial ? effNewAdornSpecial.get() : effNewAdorn.get(), position);
  if (!copy) return;
  for (auto* ps : copy->getComponentsInChildren<engine::ParticleSystem>()) ps->play();
  engine::destroy(copy, 1);
}

// No removal here: the template has to carry its own AutoDestroy, or the copies pile up under the
// manager. The same holds for ShowNewDressRoom.
void EffectMgr::ShowNewStaff(engine::Vec3 position) { Copy(effNewStaff.get(), position + engine::Vec3{0, 0.45f, 0}); }

void EffectMgr::ShowNewDressRoom(engine::Vec3 position) { Copy(effNewDressRoom.get(), position); }

void EffectMgr::ShowAddExpBattle(engine::Vec3 position) {
  if (auto* copy = Copy(effAddExp2.get(), position + engine::Vec3{0, 0.65f, 0})) engine::destroy(copy, 3);
}

// Returns null when the template or its controller is missing; callBack is then never called, so a
// caller must not count on it for a hit.
PlayerArrowCtr* EffectMgr::CreateSoldierArrow(engine::Vec3 start, engine::Vec3 end, int color, bool isTraining,
                                              bool isBuild, std::function<void()> callBack) {
  auto* copy = Copy(preArrow.get(), start);
  if (!copy) return nullptr;
  auto* ctr = copy->getComponent<PlayerArrowCtr>();
  if (!ctr) return nullptr;
  if (isBuild) end = end + engine::Vec3{0, 1, 0};
  // The sprite names have to be in place before SetData, which picks one of them for the landed
  // arrow.
  ctr->sprArrowLv = sprArrowLv;
  ctr->sprArrowLan = sprArrowLan;
  ctr->SetData(end, color, isTraining);
  // Setting this after SetData is in time: Fly waits for a fixed step before it can reach the
  // landing.
  ctr->CallBack = std::move(callBack);
  return ctr;
}

void PlayerArrowCtr::onCreated() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject()->addComponent<engine::AudioSource>();
  source->setLoop(false);
  source->setPlayOnAwake(false);
  _audioSource = source;
}

// The sprite and skeleton are children and are remapped to the copy's own. The audio source is
// cleared instead, since onCreated looks it up on the object it runs on.
void PlayerArrowCtr::onCloned(const engine::CloneMap& map) {
  arrow = engine::Handle<engine::SpriteRenderer>(map.remap(arrow.get()));
  skeletonArrow = engine::Handle<engine::Skeleton>(map.remap(skeletonArrow.get()));
  _audioSource = {};
}

void PlayerArrowCtr::SetData(engine::Vec3 end, int color, bool isTraining) {
  // A battle shot keeps the speed set on the template.
  if (isTraining) speed = 8;
  _isTraining = isTraining;
  _startPosition = transform().position();
  auto& random = engine::Random::shared();
  const float dx = 0.15f * float(random.range(-1, 1));
  const float dy = 0.15f * float(random.range(-1, 1));
  // The small random shift keeps arrows at one target from all landing on the same point; depth is
  // always flattened to 0.
  _targetPosition = {end.x + dx, end.y + dy, 0};
  _distanceToTarget = engine::Vec3::distance(_startPosition, _targetPosition);
  _height = height + random.range(-0.2f, 0.2f);
  // In flight only the skeleton shows. The sprite is chosen now but stays hidden until Fly lands;
  // any color other than 0 selects the "lan" look.
  if (auto* a = arrow.get()) {
    a->gameObject()->setActive(false);
    a->sprite = color != 0 ? sprArrowLan : sprArrowLv;
  }
  if (auto* s = skeletonArrow.get()) {
    s->gameObject()->setActive(true);
    s->setAnimation(0, color != 0 ? "lan" : "lv", true);
  }
  gameObject()->setActive(true);
  _currentTime = 0;
  startRoutine(Fly());
}

// A straight line plus a sine hump. With distance 4 and speed 8 the flight takes 0.5 s; at c =
// 0.25, t is 0.5, so the point is halfway along and raised by the full _height. A zero distance
// gives t = 1, the target itself, and avoids dividing by zero.
engine::Vec3 PlayerArrowCtr::PointAt(float c) const {
  const float total = _distanceToTarget / speed;
  const float t = total > 0 ? c / total : 1;
  const float k = std::clamp(t, 0.0f, 1.0f);
  auto ground = _startPosition + (_targetPosition - _startPosition) * k;
  return ground + engine::Vec3{0, float(std::sin(t * std::numbers::pi_v<float>)) * _height, 0};
}

engine::Routine PlayerArrowCtr::Fly() {
  while (true) {
    co_await engine::fixedStep();
    _currentTime += engine::Time::fixedDeltaTime();
    // Flight ends by time, not by contact, so a target that moved away is still reported as hit.
    if (_currentTime > _distanceToTarget / speed) break;
    auto next = PointAt(_currentTime);
    auto here = transform().position();
    auto diff = next - here;
    transform().setRight(engine::Vec3::distance(next, here) > 0.00001f ? diff.normalized() : engine::Vec3{});
    transform().setPosition(next);
  }
  // The hit is reported before the sound and the removal, while the arrow still exists.
  if (CallBack) CallBack();
  FxSound::PlaySound(_audioSource.get(), _isTraining ? fxHitTraining : fxHitEnemy);
  if (auto* s = skeletonArrow.get()) s->gameObject()->setActive(false);
  if (auto* a = arrow.get()) {
    a->gameObject()->setActive(true);
    co_await engine::wait(2);
    engine::Handle<engine::SpriteRenderer> h(a);
    // After resting 2 s the landed arrow fades to alpha 0 over 1 s and is then destroyed. The
    // lambdas hold handles because the tween may outlive the sprite.
    engine::Tweens::floatTo([h] { return h ? double(h->color.a) : 0.0; },
                            [h](double v) {
                              if (auto* r = h.get()) r->color.a = float(v);
                            },
                            0.0, 1.0, engine::targetOf(*a))
        .onComplete([obj = engine::Handle<engine::GameObject>(gameObject())] {
          if (auto* o = obj.get()) engine::destroy(o);
        });
  } else {
    // Without a landed sprite there is nothing to leave behind, so the arrow goes at once.
    engine::destroy(gameObject());
  }
}
