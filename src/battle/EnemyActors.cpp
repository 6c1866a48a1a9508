/*
 * Runs the enemy side of the fight: walking monsters driven by behavior trees, throwers that stand
 * and aim, and the stones they throw. A monster enables one named tree at a time and takes its hit
 * points from the enemy headquarters level. For a thrower, SetAtt stores the target and plays the
 * attack, an event in that animation spawns the stone, and the stone flies on its own updates
 * until it lands and deals the hit. Targets are kept as handles, since they may vanish in
 * mid-flight.
 */
#include "battle/EnemyActors.h"

#include <algorithm>
#include <cmath>

#include "academy/soldiers/SoldierManager.h"
#include "battle/EnemyBuildMgr.h"
#include "core/audio/FxSound.h"
#include "core/util/MyTools.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataMonster.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/kernel/Time.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/ui/Ui.h"

namespace {

constexpr int WaveGroup = 3;
constexpr int ThrowGroup = 2;

void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (auto* o = h.get()) o->setActive(shown);
}

}  // namespace

// ---- EnemyControl ----

void EnemyControl::onCreated() {
  PlayerBase::onCreated();
  if (bts.empty()) InitBts();
  if (auto* yan = skeleton_eff_yan.get()) yan->gameObject()->setActive(false);
}

void EnemyControl::InitBts() {
  // The early return makes repeated calls harmless, so SetTreeEnable can call this without knowing
  // whether onCreated has run.
  if (!bts.empty()) return;
  for (auto* bt : getComponents<engine::BehaviorTree>()) bts.emplace_back(bt);
}

void EnemyControl::onStarted() {
  PlayerBase::onStarted();
  if (auto* f = skeletonFace.get()) f->gameObject()->setActive(false);
  if (playerType == PlayerType::Player) Show(hpBack, false);
  auto* data = DatasManager::GetUserData<DataMonster>();
  // Hit points are whole numbers: 120.7 from the table becomes 120. Without the table they are 0,
  // which also hides the bar.
  hp = HpMax = data ? float(std::trunc(data->MonsterHp(WaveGroup, EnemyBuildMgr::CurrEnemyHqLv()))) : 0;
  UpdateHpProgress();
}

void EnemyControl::onCloned(const engine::CloneMap& map) {
  PlayerBase::onCloned(map);
  // The handles copied from the source still name its children; remapping points them at the
  // copy's own.
  hpBack = map.remap(hpBack.get());
  hpProgress = map.remap(hpProgress.get());
  skeleton_eff_yan = map.remap(skeleton_eff_yan.get());
  bts.clear();  // the copy's own trees, fetched when it is created
}

void EnemyControl::SetTreeEnable(SoldierTreeName tree) {
  InitBts();
  currentTree = tree;
  CurrentTree = tree;
  // Trees are matched by prefix plus the enum's name. If none matches, all of them end up
  // disabled.
  const std::string name = std::string(TreePrefix) + std::string(EnumName(tree));
  for (auto& h : bts)
    if (auto* bt = h.get(); bt && bt->treeName() == name) bt->enable();
  for (auto& h : bts)
    if (auto* bt = h.get(); bt && bt->treeName() != name) bt->disable();
  if (tree == SoldierTreeName::Fight) Show(hpBack, true);
}

void EnemyControl::UpdateHpProgress() {
  auto* fill = hpProgress.get();
  if (!fill) return;
  // A running tween is stopped first so that two do not drive the same bar. With 30 of 120 hit
  // points the fill moves to 0.25 in 0.2 seconds.
  engine::Tweens::killTarget(static_cast<engine::Component*>(fill));
  engine::tweenFill(*fill, HpMax > 0 ? hp / HpMax : 0, 0.2);
  if (hp <= 0) Show(hpBack, false);
}

void EnemyControl::OnReached(bool) { SetSkeletonAnimation(PlayerAnimEnum::Idle, true); }

void EnemyControl::DestroySelf() {
  // Leaves the shared enemy list before the object is destroyed, so later passes over the list no
  // longer meet it.
  std::erase_if(EnemyBuildMgr::enemys, [this](const auto& h) { return !h || h.get() == this; });
  DropQueueLink();
  isTailReached = false;
  engine::destroy(gameObject());
}

// ---- EnemyLongControl ----

void EnemyLongControl::onStarted() {
  _playerAnim = _playerAnimForward;
  // The stone is released by the animation's event, not by SetAtt, which keeps the throw in step
  // with the movement.
  if (auto* body = skeletonAnimation.get())
    events_.c = body->eventFired.connect(this, [this](const engine::TrackEntry&, const engine::AnimationEventData& e) {
      if (e.name != "gongji") return;
      PlaySound(fxFarAtt);
      SpawnStone();
    });
}

void EnemyLongControl::onDestroyed() {
  // The connected callback captures this, so it is cut off before the rest of the teardown.
  events_.c.disconnect();
  PlayerBase::onDestroyed();
}

void EnemyLongControl::onCloned(const engine::CloneMap& map) {
  PlayerBase::onCloned(map);
  followStone = map.remap(followStone.get());
}

void EnemyLongControl::SetAtt(engine::GameObject& target) {
  targetPos = &target;
  if (auto* body = skeletonAnimation.get()) {
    // Scale 1 faces left and -1 faces right: a thrower at x 5 aiming at x 2 gets 1.
    const float tx = target.transform().position().x, x = transform().position().x;
    // Straight above or below keeps the last facing.
    if (tx != x) body->transform().setLocalScaleX(tx < x ? 1.f : -1.f);
    const auto& att = _playerAnim->anim_att;
    if (!att.empty() && !att.front().atts.empty()) body->setAnimation(0, att.front().atts.front(), false);
    // Queued behind the attack, so the thrower returns to a looping idle when the throw ends.
    body->addAnimation(0, _playerAnim->anim_idle, true, 0);
  }
}

EnemyStoneControl* EnemyLongControl::SpawnStone() {
  auto* tmpl = preStone.get();
  auto* target = targetPos.get();
  // The target can disappear between the start of the attack and its event; then no stone is made.
  if (!tmpl || !target) return nullptr;
  auto* under = SoldierManager::Instance ? SoldierManager::Instance->gameObject() : gameObject()->parent();
  auto* obj = engine::instantiate(*tmpl, under);
  auto* stone = obj->getComponent<EnemyStoneControl>();
  if (!stone) {
    engine::destroy(obj);
    return nullptr;
  }
  stone->enemyLongControl = this;
  // The level is fixed at the throw, and Land uses it for the damage.
  stone->GroupLv = {ThrowGroup, EnemyBuildMgr::CurrEnemyHqLv()};
  obj->transform().setLocalPosition({0, 0, 0});
  obj->setActive(true);
  auto* from = followStone.get();
  stone->SetData(from ? *from : *gameObject(), *target);
  return stone;
}

// ---- EnemyStoneControl ----

void EnemyStoneControl::SetData(engine::GameObject& start, engine::GameObject& target) {
  start_ = &start;
  target_ = &target;
  elapsed_ = 0;
  flying_ = true;
  transform().setPosition(start.transform().position());
}

void EnemyStoneControl::onUpdate() {
  if (!flying_) return;
  auto* start = start_.get();
  auto* target = target_.get();
  if (!start || !target) {
    // Nothing to land on: the stone falls away unseen.
    flying_ = false;
    engine::destroy(gameObject());
    return;
  }
  elapsed_ += engine::Time::deltaTime();
  // Despite its name, stoneSpeed is the flight time in seconds: at 0.5, an elapsed 0.1 gives 0.2
  // of the path, and a larger value means a slower stone. Zero or less lands on the first update.
  const float v = stoneSpeed > 0 ? std::min(1.f, elapsed_ / stoneSpeed) : 1.f;
  // Both ends are read every step, so the stone follows a moving target.
  const auto end = target->transform().position() + engine::Vec3{0, 0.35f, 0};
  transform().setPosition(MyTools::Parabola(start->transform().position(), end, stoneHeight, v));
  if (v >= 1) Land();
}

void EnemyStoneControl::Land() {
  flying_ = false;
  PlayHitSound();
  if (auto* t = target_.get())
    if (auto* victim = t->getComponent<PlayerBase>()) {
      // Targets without a PlayerBase take no damage here. The hit points are read after the hit,
      // so the thrower laughs only when the victim is down, and only if it still exists itself.
      victim->SetPlayerBeHit("", GroupLv.first, GroupLv.second, {});
      if (victim->Hp() <= 0)
        if (auto* thrower = enemyLongControl.get()) thrower->PlaySound(thrower->fxLaugh);
    }
  engine::destroy(gameObject());
}

void EnemyStoneControl::PlayHitSound() {
  if (fxHit.empty()) return;
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject()->addComponent<engine::AudioSource>();
  FxSound::PlaySound(source, fxHit);
}
