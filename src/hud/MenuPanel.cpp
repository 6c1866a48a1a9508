/*
 * Runs the HUD as a whole: it registers itself with the services that open menus, show shortage
 * tips and aim flying icons, and reacts to data notices by sliding its edge panels or showing the
 * speed bar. Its start finds the child nodes by name, so the tree must be complete by then, and
 * ends by choosing the first window: offline income or sign-in. Delayed steps go through invoke,
 * which calls methods by the names listed in methodTable.
 */
#include "hud/MenuPanel.h"

#include <algorithm>
#include <charconv>

#include "academy/rewards/OfflineIncome.h"
#include "bridge/BillingManager.h"
#include "core/startup/GameManager.h"
#include "core/windows/Openers.h"
#include "core/windows/WindowNames.h"
#include "core/windows/WindowRegistry.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "data/records/BeanShop.h"
#include "data/records/StoredValues.h"
#include "data/tables/DataAdvert.h"
#include "engine/kernel/Clock.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/store/Prefs.h"
#include "engine/values/Format.h"
#include "hud/AdSpeedBar.h"
#include "hud/TaskBar.h"

// A static list, shared by all panels and kept when the game scene is loaded again.
std::vector<std::string>& MenuPanel::OpenWindow() {
  static std::vector<std::string> list;
  return list;
}

void MenuPanel::AddOpenWindow(const std::string& windowName) {
  auto& list = OpenWindow();
  // A name is held at most once, so a single removal is enough even if a window was added twice.
  if (std::find(list.begin(), list.end(), windowName) == list.end()) list.push_back(windowName);
}

void MenuPanel::RemoveCloseWindow(const std::string& windowName) {
  auto& list = OpenWindow();
  if (auto it = std::find(list.begin(), list.end(), windowName); it != list.end()) list.erase(it);
}

// Every shortage ends in a tip; a coin shortage may first open a way to earn coins. The visible
// coin advert has priority, and otherwise the online revenue window opens while the player's daily
// count lasts. With a count of 2, two shortages open it and the third shows the tip alone.
void MenuPanel::ShowGameTips(InfoIconEnum kind) {
  std::string text = HudServices::ShortageText(kind);
  if (kind == InfoIconEnum::COINS) {
    auto* player = DatasManager::GetUserData<BeanPlayerInfo>();
    auto* ad = Instance ? Instance->RewardCoinAd.get() : nullptr;
    if (ad && ad->activeInHierarchy()) {
      // AdvertMenuItem.ShowAdWindow of RewardCoin: the advert window for advert row 2.
      OpenAdvert({DataAdvert::RewardCoinOffer});
    } else if (player && player->TodayOpenPurchaseCoinWindowTimes() > 0) {
      player->SetTodayOpenPurchaseCoinWindowTimes(player->TodayOpenPurchaseCoinWindowTimes() - 1);
      OpenOnlineRevenue();
    }
  }
  GameTips::ShowGameTips("", text, TitleIconEnum::NONE, kind);
}

MenuPanel::~MenuPanel() { Install(false); }

// Registers or withdraws the panel at all its services together. A service added to one half needs
// its counterpart in the other, or it would keep a pointer to a destroyed panel.
void MenuPanel::Install(bool on) {
  if (on) {
    Instance = this;
    HudServices::InstallMenuPanel(this);
    HudServices::InstallShortageTips(this);
    UIEffectMgr::InstallTargets(this);
    BridgeServices::InstallScreens(this);
    return;
  }
  // Both onDestroyed and the destructor come here. Only the current panel withdraws, so an old one
  // cannot clear the entries of its successor.
  if (Instance != this) return;
  Instance = nullptr;
  HudServices::InstallMenuPanel(nullptr);
  HudServices::InstallShortageTips(nullptr);
  UIEffectMgr::InstallTargets(nullptr);
  BridgeServices::InstallScreens(nullptr);
}

void MenuPanel::onCreated() { Install(true); }
void MenuPanel::onDestroyed() { Install(false); }

const engine::MethodTable* MenuPanel::methodTable() const {
  // The names must match the strings given to invoke in onStarted and ShowFirstWindows.
  static const auto table = engine::MethodTable::of<MenuPanel>(
      {{"AutoOpenShowSignIn", &MenuPanel::AutoOpenShowSignIn}, {"InitSpeedBar", &MenuPanel::InitSpeedBar}});
  return &table;
}

engine::GameObject* MenuPanel::EndPos(IconType type) const {
  switch (type) {
    case IconType::Coin:
    // Experience has no counter of its own and flies to the coins.
    case IconType::Exp:
      return IconCoinsEndPos.get();
    case IconType::Gem:
      return IconGemsEndPos.get();
    case IconType::Honor:
      return IconHonorsEndPos.get();
    case IconType::Soul:
      return IconSolderSoulEndPos.get();
    case IconType::Rune:
      return IconRunesEndPos.get();
  }
  return nullptr;
}

void MenuPanel::onStarted() {
  ChangeNotify::DataModifyHandleSingle().connect(lifetime(), [this](ChangeNotifys kind) { OnDataModify(kind); });
  auto* self = gameObject();
  // A missing node gives an empty handle, which ShowHideMenu later skips.
  auto rect = [self](const char* path) {
    auto* o = self->find(path);
    return engine::Handle<engine::RectTransform>(o ? o->getComponent<engine::RectTransform>() : nullptr);
  };
  TopMenu = rect("TopMenu");
  BottomMenu = rect("BottomMenu");
  LeftMenu = rect("LeftMenu");
  RightMenu = rect("RightMenu");
  Action1 = self->find("TopMenu/SecondMenu/ActionBtn1");
  Action2 = self->find("TopMenu/SecondMenu/ActionBtn2");
  Action3 = self->find("TopMenu/SecondMenu/ActionBtn3");
  Action4 = self->find("TopMenu/SecondMenu/ActionBtn4");
  if (auto* bar = TaskBar.get()) bar->HidenTaskBar();
  for (auto* h : {&Action1, &Action2, &Action3, &Action4})
    if (auto* o = h->get()) o->setActive(false);
  if (auto* debug = self->find("Debug")) Debug = debug->getComponent<engine::Button>();
  if (auto* d = Debug.get()) d->gameObject()->setActive(GameManager::ShowDebug);
  if (auto* h = hidUiButton.get()) h->setActive(GameManager::ShowDebug);
  // ShowHideNoAdsBtn can switch the button on, so it is not called here until the tutorial has
  // revealed the icons.
  if (engine::Prefs::current().getInt("ShowIcons", 0) == 1) ShowHideNoAdsBtn();
  // A speed-up stored by an earlier run resumes a frame later, once the rooms listen for it.
  invoke("InitSpeedBar", 0);
  // After every grant (restores too): a bought no-ads pack hides its button.
  BillingManager::PaySuccessHandle.connect(lifetime(), [this] { ShowHideNoAdsBtn(); });
  ShowFirstWindows();
}

void MenuPanel::InitSpeedBar() {
  if (auto* bar = AdSpeedBar.get())
    if (auto* speed = bar->getComponent<::AdSpeedBar>()) speed->Init();
}

void MenuPanel::ShowFirstWindows() {
  // A time no game wrote (unreadable, or beyond the clock's slack) is kept aside; read as now, it pays nothing.
  const engine::DateTime now = engine::Clock::now();
  const engine::DateTime left = BeanStore::StoredTicks(
      "offlinetime", {.ifAbsent = {}, .ifUnreadable = {}, .latest = now + BeanStore::ClockSlack, .ifLater = now});
  // Without a usable stored time neither window is opened.
  if (left.ticks() < 1) return;
  engine::TimeSpan span = now - left;
  engine::Log::info(engine::format("离线时间: {0}分", span.totalMinutes()));
  // An absence already collected (the game scene loaded again, or a start after a crash) is not paid again.
  if (span.totalMinutes() >= 1.0 && !OfflineIncome::IsCollected()) {
    OpenOffLine({span});
    return;
  }
  invoke("AutoOpenShowSignIn", 0.1);
}

// An installed SignInAutoOpen hook takes over completely; otherwise the window is opened by name.
void MenuPanel::AutoOpenShowSignIn() {
  if (SignInAutoOpen) {
    SignInAutoOpen();
    return;
  }
  // No sign-in window yet: the registry reports it once and nothing opens.
  WindowRegistry::ShowWindow(WindowNames::SignInWindow);
}

void MenuPanel::ShowHideNoAdsBtn() {
  auto* shop = DatasManager::GetUserData<BeanShop>();
  // Missing shop data, a missing item or an exception all count as not bought, so the button stays
  // on offer.
  auto bought = [shop](int item) {
    try {
      auto* attr = shop ? shop->GetShopAttr(item) : nullptr;
      return attr && attr->IsBuy;
    } catch (const std::exception& e) {
      engine::Log::error(std::string("MenuPanel: ") + e.what());
      return false;
    }
  };
  // Either of the two items is enough to hide the button.
  if (auto* b = NoAdsBtn.get()) b->setActive(!bought(10) && !bought(17));
}

void MenuPanel::ShowOrHolden(bool isShow) { gameObject()->setActive(isShow); }

// Here isShow follows the window, not the menu: OnDataModify passes true on ShowWindow, and true
// moves the panels outward. For a left panel 150 wide, true gives x = -0.5 * 150 = -75 and false
// gives +75; for a top panel 260 high, y is +130 or -130.
void MenuPanel::ShowHideMenu(bool isShow) {
  float f = isShow ? 0.5f : -0.5f;
  auto slide = [](engine::RectTransform* rt, bool horizontal, float to) {
    if (!rt) return;
    // A window may open and close within the 0.2 s slide, so the earlier tween is stopped before
    // the new one starts.
    engine::Tweens::killTarget(static_cast<const engine::Component*>(rt));
    (horizontal ? engine::tweenAnchoredX(*rt, to, 0.2) : engine::tweenAnchoredY(*rt, to, 0.2))
        .ease(engine::Ease::InBack);
  };
  if (auto* l = LeftMenu.get()) slide(l, true, -f * l->size().x);
  if (auto* r = RightMenu.get()) slide(r, true, f * r->size().x);
  if (auto* t = TopMenu.get()) slide(t, false, f * t->size().y);
  if (auto* b = BottomMenu.get()) slide(b, false, -f * b->size().y);
}

void MenuPanel::OnDataModify(ChangeNotifys kind) {
  switch (kind) {
    case ChangeNotifys::ShowWindow:
      ShowHideMenu(true);
      break;
    case ChangeNotifys::HideWindow:
      ShowHideMenu(false);
      break;
    case ChangeNotifys::TrainingSpeedBegin:
      // This only brings the bar up; hiding it again is not done here.
      if (auto* bar = AdSpeedBar.get()) bar->setActive(true);
      break;
    default:
      break;
  }
}
