/*
 * Builds both effect managers and assigns each template to the manager's field that the effect
 * code copies from. The small helpers make a hidden object and add what its kind needs. Which
 * templates get a timer depends on the manager: where the showing method destroys the copy itself
 * none is added, and where it does not, Timed supplies the removal.
 */
#include "core/effects/EffectTemplates.h"

#include <string>

#include "core/effects/AutoDestroy.h"
#include "core/effects/EffPaymendControl.h"
#include "core/effects/EffectMgr.h"
#include "core/effects/FlyIconCtr.h"
#include "core/effects/UIEffectMgr.h"
#include "engine/kernel/GameObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Rendering.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"

namespace {

// Hidden before the callers add components, so that nothing starts on the template; a started
// AutoDestroy would remove the template itself.
engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent) {
  auto* obj = engine::GameObject::create(name, parent);
  obj->setActive(false);
  return obj;
}

// The variant for the canvas: the object gets a RectTransform, by which UIEffectMgr places and
// moves it in screen units.
engine::GameObject* HiddenUi(const std::string& name, engine::GameObject* parent) {
  auto* obj = engine::RectTransform::create(name, parent)->gameObject();
  obj->setActive(false);
  return obj;
}

// A flying icon is only seen: a tap under it reaches what it passes over.
engine::GameObject* Icon(const std::string& name, const char* sprite, engine::GameObject* parent) {
  auto* obj = HiddenUi(name, parent);
  auto* image = obj->addComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return obj;
}

engine::GameObject* Burst(const std::string& name, engine::GameObject* parent) {
  auto* obj = Hidden(name, parent);
  obj->addComponent<engine::ParticleSystem>();
  return obj;
}

// A template that removes its own copies after `seconds`.
engine::GameObject* Timed(engine::GameObject* obj, float seconds) {
  obj->addComponent<AutoDestroy>()->destroyTime = seconds;
  return obj;
}

// The text sits on a child, and the control's handle points at the template's child until onCloned
// redirects it in each copy. No timer is needed, because SetData schedules the removal.
engine::GameObject* FloatingNumber(const std::string& name, engine::GameObject* parent) {
  auto* obj = Hidden(name, parent);
  obj->addComponent<EffPaymendControl>()->text = engine::GameObject::create("text", obj)->addComponent<engine::Text>();
  return obj;
}

}  // namespace

namespace EffectTemplates {

UIEffectMgr* BuildUIEffects(engine::GameObject& canvas) {
  auto* obj = engine::RectTransform::create("UIEffectMgr", &canvas)->gameObject();
  auto* mgr = obj->addComponent<UIEffectMgr>();
  mgr->iconFlyCoins = Icon("iconFlyCoins", "currency_coins", obj);
  mgr->iconFlyGems = Icon("iconFlyGems", "currency_gems", obj);
  mgr->iconFlyHonors = Icon("iconFlyHonors", "currency_honor", obj);
  mgr->iconFlyRuner = Icon("iconFlyRuner", "currency_runes", obj);
  mgr->iconFlySolderSoul = Icon("iconFlySolderSoul", "currency_soul", obj);
  // Spawn destroys each flash after 1 s, so this one has no timer.
  mgr->preIconFlyFlashBack = HiddenUi("preIconFlyFlashBack", obj);
  // ShowNewSoldierTrail copies this and does not keep the copy, so the timer is its only removal.
  mgr->preNewSoldierBack = Timed(HiddenUi("preNewSoldierBack", obj), 1.5f);
  // Copies of the arrival bursts are destroyed by SpawnResAddEff after 1 s.
  mgr->effCoin = Burst("effCoin", obj);
  mgr->effHonor = Burst("effHonor", obj);
  mgr->effGem = Burst("effGem", obj);
  mgr->effTujian = Burst("effTujian", obj);
  mgr->effRune = Burst("effRune", obj);
  // Not copied: ShowNewSoldierTrail switches this object itself on and off and moves it about, so
  // it must not get a timer.
  mgr->effNewSoldierTrail = Burst("effNewSoldierTrail", obj);
  // The amount label: one icon per IconType in value order (experience shows as a coin), and the text.
  auto* label = HiddenUi("preFlyIconCtr", obj);
  auto* ctr = label->addComponent<FlyIconCtr>();
  // Position matters: FlyIconCtr::SetData shows the icon whose index equals the type's value, so
  // type 3 shows the fourth, "currency_soul". A new IconType needs an entry here.
  for (const char* sprite :
       {"currency_coins", "currency_gems", "currency_honor", "currency_soul", "currency_runes", "currency_coins"})
    ctr->imgIcon.emplace_back(Icon(std::string("imgIcon_") + sprite, sprite, label));
  // Icon hides what it makes. The label around them is hidden anyway, and SetData later leaves one
  // of them on.
  for (auto& i : ctr->imgIcon) i->setActive(true);
  ctr->tValue = engine::RectTransform::create("tValue", label)->gameObject()->addComponent<engine::Text>();
  mgr->preFlyIconCtr = label;
  return mgr;
}

// Created without a parent, unlike the interface effects, because positions here are world
// positions.
EffectMgr* BuildWorldEffects() {
  auto* obj = engine::GameObject::create("EffectMgr");
  auto* mgr = obj->addComponent<EffectMgr>();
  mgr->effPayment = FloatingNumber("effPayment", obj);
  mgr->effAddExp = FloatingNumber("effAddExp", obj);
  // ShowNewAorn destroys copies of this and the special one after 1 s.
  mgr->effNewAdorn = Burst("effNewAdorn", obj);
  mgr->effNewAdornSpecial = Burst("effNewAdornSpecial", obj);
  // ShowNewStaff and ShowNewDressRoom schedule nothing, so these two carry their own 1.5 s.
  mgr->effNewStaff = Timed(Burst("effNewStaff", obj), 1.5f);
  mgr->effNewDressRoom = Timed(Burst("effNewDressRoom", obj), 1.5f);
  // ShowPayment finds this timer and leaves its own 2 s removal out, so the sparkle ends a second
  // before the number.
  mgr->effGold = Timed(Burst("effGold", obj), 1);
  mgr->effAddExp2 = Burst("effAddExp2", obj);
  // The arrow: its flight on a skeleton, the landed arrow as a sprite, its own source for the hit.
  auto* arrow = Hidden("preArrow", obj);
  arrow->addComponent<engine::AudioSource>();
  auto* ctr = arrow->addComponent<PlayerArrowCtr>();
  // The class default of 0.15 would take about 27 s over 4 units; at 8 it is half a second.
  ctr->speed = 8;  // units per second: a battle shot flies as fast as a training one
  // Skeleton and sprite are separate children so that Fly can hide the one and show the other on
  // landing.
  ctr->skeletonArrow =
      engine::GameObject::create("skeletonArrow", arrow)->addComponent<engine::Skeleton>(std::string(ArrowSkeleton));
  ctr->arrow = engine::GameObject::create("arrow", arrow)->addComponent<engine::SpriteRenderer>();
  ctr->fxHitTraining = engine::makeClip("flyweapon", 0.6);
  ctr->fxHitEnemy = engine::makeClip("flyweapon", 0.6);
  mgr->preArrow = arrow;
  return mgr;
}

}  // namespace EffectTemplates
