/*
 * Shows currency gains as icons that scatter from the screen centre and fly to their counter.
 * FlyIcon queues and merges requests, onLateUpdate releases them one burst at a time, and Spawn
 * creates the icons, flash and amount label; on arrival each icon leaves a burst through
 * SpawnResAddEff. The new-soldier trail is a separate effect that reuses one object and the same
 * counter lookup. Tween callbacks hold handles, because icons, counters and the manager can vanish
 * while a tween runs.
 */
#include "core/effects/UIEffectMgr.h"

#include "core/audio/SoundManager.h"
#include "core/effects/FlyIconCtr.h"
#include "core/util/Utils.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Templates.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"
#include "engine/values/Random.h"

UIEffectMgr* UIEffectMgr::Instance = nullptr;

namespace {
// Kept outside the manager, so targets can be installed before one exists and survive its
// replacement. The pointer is not owned: whoever installs it must clear or replace it before the
// object dies.
const IFlyIconTargets*& Targets() {
  static const IFlyIconTargets* t = nullptr;
  return t;
}

engine::GameObject* Copy(const engine::Handle<engine::GameObject>& templ, engine::GameObject* parent) {
  auto* t = templ.get();
  if (!t) return nullptr;
  auto* obj = engine::instantiate(*t, parent);
  obj->setActive(true);
  return obj;
}

// Icons and counters on the canvas are placed by their rectangles, in screen units; a scatter of one unit there is
// the canvas' 100 pixels per unit, and so is the flight's speed.
constexpr float kCanvasUnit = 100;

// Where a node shows: the pivot of its rectangle on the screen, or its transform's position.
engine::Vec3 ShownAt(engine::GameObject& o) {
  if (auto* rt = o.getComponent<engine::RectTransform>()) return rt->position();
  return o.transform().position();
}

// A move of the icon to a point, by its rectangle when it has one (the tween then moves what is drawn).
engine::Tween MoveTo(engine::GameObject& o, engine::Vec3 to, double duration) {
  auto* rt = o.getComponent<engine::RectTransform>();
  if (!rt) return engine::tweenMove(o.transform(), to, duration);
  // The tween needs an anchored position, but the goal is a screen point. The rectangle is put
  // there briefly to read the matching anchored value and set back before anything is drawn.
  const engine::Vec2 from = rt->anchoredPosition;
  rt->setPosition(to);
  const engine::Vec2 anchored = rt->anchoredPosition;
  rt->anchoredPosition = from;
  return engine::tweenAnchored(*rt, anchored, duration);
}
}  // namespace

// Uninstalls the service only while this manager is the current one, so a late destruction does
// not cut off its successor.
UIEffectMgr::~UIEffectMgr() {
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallFlyIcons(nullptr);
  }
}

void UIEffectMgr::InstallTargets(const IFlyIconTargets* targets) { Targets() = targets; }

void UIEffectMgr::onCreated() {
  Instance = this;
  GameServices::InstallFlyIcons(&service_);
}

void UIEffectMgr::onStarted() {
  for (auto* h : {&effCoin, &effHonor, &effGem, &effTujian, &effNewSoldierTrail})
    if (auto* o = h->get()) o->setActive(false);
}

void UIEffectMgr::onDestroyed() {
  if (Instance == this) {
    Instance = nullptr;
    GameServices::InstallFlyIcons(nullptr);
  }
}

const engine::MethodTable* UIEffectMgr::methodTable() const {
  static const auto table =
      engine::MethodTable::of<UIEffectMgr>({{"Deactivate", &UIEffectMgr::Deactivate},
                                            {"AutoDisableNewSoldierTrail", &UIEffectMgr::AutoDisableNewSoldierTrail}});
  return &table;
}

// Requests of one type merge while they wait: 5 coins and then 7 become one burst of 12. A burst
// already released has left the list, so later amounts start a new entry. Without a manager the
// request is dropped.
void UIEffectMgr::FlyIcon(IconType type, std::int64_t amount) {
  if (!Instance) return;
  for (auto& r : Instance->_flyIconLists) {
    if (r.Type == type) {
      r.AddValue += amount;
      return;
    }
  }
  Instance->_flyIconLists.push_back({type, amount});
}

// Runs after the frame's updates, so gains from one frame are merged before the first burst goes
// out. The flag holds the rest back while a burst is playing.
void UIEffectMgr::onLateUpdate() {
  if (_flyIconLists.empty() || _isPlayAction) return;
  _isPlayAction = true;
  tempFlyIcon = _flyIconLists.front();
  _flyIconLists.pop_front();
  // Called by name, so the text must match the entry in methodTable.
  invoke("Deactivate", BurstInterval);
  Spawn(tempFlyIcon->Type, tempFlyIcon->AddValue);
}

// Bypasses the queue: the burst appears at once, unmerged, even beside a running one.
void UIEffectMgr::SpawnFlyIcon(IconType type, std::int64_t amount) {
  if (Instance) Instance->Spawn(type, amount);
}

void UIEffectMgr::Spawn(IconType type, std::int64_t amount) {
  const engine::Handle<engine::GameObject>* templ = &iconFlyCoins;
  switch (type) {
    case IconType::Gem:
      templ = &iconFlyGems;
      break;
    case IconType::Honor:
      templ = &iconFlyHonors;
      break;
    case IconType::Soul:
      templ = &iconFlySolderSoul;
      break;
    case IconType::Rune:
      templ = &iconFlyRuner;
      break;
    // Every type not listed, experience included, flies as coins.
    default:
      break;
  }
  // Looked up now but used after the scatter, hence the handle; it is empty when no targets are
  // installed or the type has no counter.
  engine::Handle<engine::GameObject> target(Targets() ? Targets()->EndPos(type) : nullptr);
  auto& random = engine::Random::presentation();
  // Number of icons is fixed and does not depend on the amount.
  for (int i = 0; i < IconsPerBurst; ++i) {
    auto* icon = Copy(*templ, gameObject());
    if (!icon) break;
    auto* rt = icon->getComponent<engine::RectTransform>();
    const float unit = rt ? kCanvasUnit : 1;
    if (rt)
      rt->setPosition({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 5});
    else
      icon->transform().setPosition({0, 0, 5});
    // The offset is a point in the unit circle times 0.5 to 3, so an icon on the canvas scatters
    // at most 300 units and one without a rectangle at most 3.
    auto circle = random.insideUnitCircle();
    float factor = random.range(0.5f, 3.0f);
    engine::Vec3 scatter = ShownAt(*icon) + engine::Vec3{circle[0] * factor * unit, circle[1] * factor * unit, 0};
    engine::Handle<engine::GameObject> h(icon);
    MoveTo(*icon, scatter, 0.3).onComplete([h, target, type, unit] {
      auto* o = h.get();
      if (!o) return;
      // Without a counter to reach the icon ends where it scattered to.
      if (!target) {
        engine::destroy(o);
        return;
      }
      auto* image = o->getComponentInChildren<engine::Image>(true);
      engine::Tween fade;
      // Speed-based: from full opacity to 0.4 at 1 per second takes 0.6 s, however long the flight
      // is.
      if (image) fade = engine::tweenFade(*image, 0.4f, 1).speedBased(1);
      // Constant speed, not constant time: on the canvas 900 units at 600 per second take 1.5 s,
      // so icons that scattered further away arrive later. The counter's position is read when
      // this leg starts.
      MoveTo(*o, ShownAt(*target.get()), 1).speedBased(6 * unit).ease(engine::Ease::Linear).onComplete([h, type, fade] {
        auto* o2 = h.get();
        if (!o2) return;
        // The burst takes the icon's final position, so it has to come before the icon is
        // destroyed.
        SpawnResAddEff(type, ShownAt(*o2));
        // On a short flight the fade is still running and would go on driving the image of a
        // destroyed icon.
        if (fade) engine::Tweens::kill(fade);
        engine::destroy(o2);
      });
    });
  }
  // An amount below 1 still sends icons, but without flash or label.
  if (amount >= 1) {
    if (auto* flash = Copy(preIconFlyFlashBack, gameObject())) engine::destroy(flash, 1.0);
    if (auto* label = Copy(preFlyIconCtr, gameObject())) {
      if (auto* ctr = label->getComponent<FlyIconCtr>()) ctr->SetData(type, Utils::BigNumberToString(amount));
    }
  }
}

void UIEffectMgr::SpawnResAddEff(IconType type, engine::Vec3 position) {
  if (!Instance) return;
  const engine::Handle<engine::GameObject>* templ = nullptr;
  switch (type) {
    case IconType::Coin:
      templ = &Instance->effCoin;
      break;
    case IconType::Gem:
      templ = &Instance->effGem;
      break;
    case IconType::Honor:
      templ = &Instance->effHonor;
      break;
    case IconType::Soul:
      templ = &Instance->effTujian;
      break;
    case IconType::Rune:
      templ = &Instance->effRune;
      break;
    // Other types, such as experience, arrive without a burst.
    default:
      return;
  }
  if (auto* burst = Copy(*templ, Instance->gameObject())) {
    burst->transform().setPosition(position);
    engine::destroy(burst, 1.0);
  }
}

// May be called again while a trail is in flight; the steps below first undo what the earlier call
// left pending.
void UIEffectMgr::ShowNewSoldierTrail() {
  // A switch-off left from the previous trail would hide this one in mid-flight.
  cancelInvoke("AutoDisableNewSoldierTrail");
  Copy(preNewSoldierBack, gameObject());
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundName::ui_Newfacility);
  auto* trail = effNewSoldierTrail.get();
  if (!trail) return;
  trail->transform().setPosition({0, 0, 0});
  trail->setActive(true);
  auto* particles = trail->getComponentInChildren<engine::ParticleSystem>(true);
  if (particles) particles->play();
  // An earlier jump would otherwise pull the same transform along with the new one, and its end
  // would stop the particles early.
  engine::Tweens::killTarget(&trail->transform());
  auto* target = Targets() ? Targets()->EndPos(IconType::Soul) : nullptr;
  // Without a soul counter the trail comes down at the origin.
  engine::Vec3 to = target ? target->transform().position() : engine::Vec3{};
  engine::Handle<UIEffectMgr> self(this);
  engine::Handle<engine::ParticleSystem> ps(particles);
  // The particles stop on landing, but the object stays on for another second so that those
  // already emitted can die out. The burst uses the landing point fixed at the start, even if the
  // counter has moved since.
  engine::tweenJump(trail->transform(), to, 6, 1, 1.5).onComplete([self, ps, to] {
    if (auto* p = ps.get()) p->stop();
    auto* mgr = self.get();
    if (!mgr) return;
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundName::ui_new_specs);
    mgr->invoke("AutoDisableNewSoldierTrail", 1);
    SpawnResAddEff(IconType::Soul, to);
  });
}

void UIEffectMgr::AutoDisableNewSoldierTrail() {
  if (auto* t = effNewSoldierTrail.get()) t->setActive(false);
}
