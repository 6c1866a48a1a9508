/*
 * Cycles advert icons in and out of the HUD: ShowSelf slides one in and schedules HideSelf, which
 * slides it out and schedules ShowSelf, with both delays read from the advert table by group. Live
 * items sit in one static list that the static calls search by type. An item deactivates itself
 * when created, so its first show has to be requested from outside.
 */
#include "hud/AdvertMenuItem.h"

#include <algorithm>

#include "academy/scene/AcademyServices.h"
#include "core/windows/Openers.h"
#include "data/economy/DatasManager.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"

namespace {
std::vector<engine::Handle<AdvertMenuItem>>& List() {
  static std::vector<engine::Handle<AdvertMenuItem>> items;
  return items;
}

// The port the build manager starts the cycles through, answered while any item lives.
struct Icons : IAdvertIcons {
  void ShowADIcon(AdvertType kind) override { AdvertMenuItem::ShowADIcon(kind); }
};
Icons icons;

const DataAdvert* Table() { return DatasManager::GetUserData<DataAdvert>(); }
}  // namespace

const std::vector<engine::Handle<AdvertMenuItem>>& AdvertMenuItem::Items() { return List(); }

AdvertMenuItem* AdvertMenuItem::Find(::AdvertType type) {
  for (auto& h : List())
    if (auto* item = h.get(); item && item->AdvertType == type) return item;
  return nullptr;
}

void AdvertMenuItem::ShowADIcon(::AdvertType type) {
  if (auto* item = Find(type)) item->ShowSelf();
}

bool AdvertMenuItem::IsActive(::AdvertType type) {
  auto* item = Find(type);
  return item && item->gameObject()->activeInHierarchy();
}

void AdvertMenuItem::ShowAdWindow(::AdvertType type) {
  if (auto* item = Find(type)) OpenAdvert({item->Group});
}

AdvertMenuItem::~AdvertMenuItem() { Leave(); }

void AdvertMenuItem::onCreated() {
  List().emplace_back(this);
  // Every item passes the same static port, which is withdrawn when the last one leaves.
  AcademyServices::InstallAdvertIcons(&icons);
  if (auto* icon = transSkeletonIcon.get()) icon->anchoredPosition.x = HiddenX;
  if (auto* btn = SelfBtn.get())
    btn->onClick.addListener([h = engine::Handle<AdvertMenuItem>(this)] {
      if (auto* self = h.get()) OpenAdvert({self->Group});
    });
  gameObject()->setActive(false);
}

void AdvertMenuItem::onDestroyed() { Leave(); }

// Runs from both onDestroyed and the destructor, so it must tolerate an item already removed.
void AdvertMenuItem::Leave() {
  auto& list = List();
  std::erase_if(list, [this](const engine::Handle<AdvertMenuItem>& h) { return !h.get() || h.get() == this; });
  if (list.empty()) AcademyServices::InstallAdvertIcons(nullptr);
}

const engine::MethodTable* AdvertMenuItem::methodTable() const {
  // invoke is given these names as text, so they must match the strings in ShowSelf and HideSelf.
  static const auto table = engine::MethodTable::of<AdvertMenuItem>(
      {{"ShowSelf", &AdvertMenuItem::ShowSelf}, {"HideSelf", &AdvertMenuItem::HideSelf}});
  return &table;
}

bool AdvertMenuItem::IsShown() const { return gameObject()->activeSelf(); }

void AdvertMenuItem::Slide(float x, bool hideAtEnd) {
  auto* icon = transSkeletonIcon.get();
  if (!icon) {
    if (hideAtEnd) gameObject()->setActive(false);
    return;
  }
  // Stops a slide still under way, so that two tweens do not drive the same x.
  engine::Tweens::killTarget(icon);
  auto tween = engine::tweenAnchoredX(*icon, x, SlideSeconds);
  if (hideAtEnd) {
    tween.onComplete([h = engine::Handle<AdvertMenuItem>(this)] {
      if (auto* self = h.get()) self->gameObject()->setActive(false);
    });
  } else {
    tween.ease(engine::Ease::OutBack);
  }
}

void AdvertMenuItem::ShowSelf() {
  // Returning before invoke keeps a repeated request from scheduling a second hide.
  if (IsShown()) return;
  gameObject()->setActive(true);
  Slide(ShownX, false);
  if (const DataAdvert* t = Table()) invoke("HideSelf", t->GetAdvertLeftTime(Group));
}

void AdvertMenuItem::HideSelf() {
  if (!IsShown()) return;
  // The object stays active until the slide ends, so the icon is seen leaving.
  Slide(HiddenX, true);
  if (const DataAdvert* t = Table()) invoke("ShowSelf", t->GetAdvertTimeInterval(Group));
}
