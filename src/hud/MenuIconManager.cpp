/*
 * Keeps the HUD icons in step with stored preference flags. An icon's object name leads through
 * FlagOf to its flag; a reveal activates the icon and saves the flag, and a start before the first
 * guide step applies the saved flags to every managed icon. The live manager registers itself with
 * HudServices, which is how the tutorial's calls reach it.
 */
#include "hud/MenuIconManager.h"

#include <utility>

#include "engine/kernel/GameObject.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/store/Prefs.h"

namespace {
// An empty key, which FlagOf returns for an unknown name, counts as not set, so such an icon is
// hidden.
bool FlagSet(std::string_view key) { return !key.empty() && engine::Prefs::current().getInt(key, 0) == 1; }

void StoreFlag(const char* key) {
  auto& prefs = engine::Prefs::current();
  prefs.setInt(key, 1);
  prefs.save();
}
}  // namespace

std::string_view MenuIconManager::FlagOf(std::string_view name) {
  // Several icons may share a flag: "ShowIcons" covers five of them, so storing it once restores
  // all five at the next start.
  static constexpr std::pair<std::string_view, std::string_view> flags[] = {
      {"FirstMenu", "ShowTopResMenu"},  {"TaskBtn", "ShowTaskIcon"},        {"TuJianBtn", "ShowSoliderIcon"},
      {"FuWenBtn", "ShowRuneIcon"},     {"ShopBtn", "ShowIcons"},           {"NoAdBtn", "ShowIcons"},
      {"Guanli", "ShowIcons"},          {"Setting", "ShowIcons"},           {"Map", "ShowIcons"},
      {"ExpandAd", "ShowExpandAdIcon"}, {"RewardCoinAd", "ShowCoinAdIcon"}, {"SpeedAd", "ShowSpeedAdIcon"}};
  for (auto& [icon, flag] : flags)
    if (icon == name) return flag;
  return {};
}

MenuIconManager::~MenuIconManager() { Uninstall(); }

void MenuIconManager::onCreated() {
  Instance = this;
  HudServices::InstallMenuIconManager(this);
}

void MenuIconManager::onDestroyed() { Uninstall(); }

void MenuIconManager::Uninstall() {
  // Runs from both onDestroyed and the destructor, so the second call finds nothing to do. The
  // test also keeps an old manager from removing a newer one that has taken its place.
  if (Instance != this) return;
  Instance = nullptr;
  HudServices::InstallMenuIconManager(nullptr);
}

void MenuIconManager::onStarted() {
  if (engine::Prefs::current().getInt("Guide1", 0) == 0) HideAllMenuIcon();
}

// Sets every icon to its flag's state, so icons already revealed stay visible when the tutorial is
// resumed.
void MenuIconManager::HideAllMenuIcon() {
  for (auto& h : MenuIcons)
    if (auto* icon = h.get()) icon->setActive(FlagSet(FlagOf(icon->name())));
  if (auto* b = btDoubleIncome.get()) b->setActive(FlagSet("ShowDoubleIncomeIcon"));
  if (auto* b = btNewbiePack.get()) b->setActive(FlagSet("ShowNewbiePack"));
  if (auto* b = btSignIn.get()) b->setActive(FlagSet("ShowSignIn"));
}

void MenuIconManager::ShowByName(std::string_view name) {
  for (auto& h : MenuIcons) {
    auto* icon = h.get();
    if (!icon || icon->name() != name) continue;
    icon->setActive(true);
    StoreFlag(std::string(FlagOf(name)).c_str());
    return;
  }
}

void MenuIconManager::ShowIcons() {
  for (auto& h : MenuIcons) {
    auto* icon = h.get();
    if (!icon) continue;
    const std::string& n = icon->name();
    if (n == "ShopBtn" || n == "NoAdBtn" || n == "Guanli" || n == "Setting") {
      icon->setActive(true);
      StoreFlag("ShowIcons");
    }
  }
}

void MenuIconManager::ShowField(engine::Handle<engine::GameObject>& field, const char* flag) {
  if (auto* o = field.get()) o->setActive(true);
  StoreFlag(flag);
}

void MenuIconManager::HideSettingButton() {
  auto* rt = btSetting.get();
  if (!rt) return;
  // Ends a slide still running, or two tweens would pull the same x in different directions.
  engine::Tweens::killTarget(static_cast<const engine::Component*>(rt));
  engine::tweenAnchoredX(*rt, SettingOutX, 0.15).ease(engine::Ease::InBack);
}

void MenuIconManager::ShowSettingButton() {
  auto* rt = btSetting.get();
  if (!rt) return;
  engine::Tweens::killTarget(static_cast<const engine::Component*>(rt));
  engine::tweenAnchoredX(*rt, 0, 0.2).ease(engine::Ease::OutBack);
}
