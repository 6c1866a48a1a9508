/*
 * Shows one card per sign-in day and claims the due day's reward, plain or doubled by an advert.
 * Build creates the cards and keeps them in signItemList, and the window's Refresh redraws each
 * from the state in DailySignIn. The window can also open by itself: onCreated puts
 * AutoOpenShowSignIn into a MenuPanel hook, and OffLineWindow calls the same function when it
 * hides. Any showing sets OpenGameAutoShow, which blocks later automatic openings.
 */
#include "hud/rewards/SignInWindow.h"

#include "academy/rewards/DailySignIn.h"
#include "bridge/NativeBridge.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/records/BeanPlayerInfo.h"
#include "engine/values/Format.h"
#include "hud/MenuPanel.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
using View::SetActive;
using View::SetText;
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// The HUD's start-up check reaches this window through its hook, unless someone else holds the hook.
bool hookInstalled = false;
}  // namespace

void SignInItem::Refresh() {
  SetText(tName, engine::format(Text("key_signDay"), groupDay));
  SetActive(viewLock, false);
  SetActive(viewFinish, false);
  // Days before the next one are marked finished and days after it locked; the next day itself
  // shows neither mark. With next = 3, days 1 and 2 are finished, 3 is open and 4 onwards are
  // locked.
  const int next = DailySignIn::NextDay();
  if (groupDay < next)
    SetActive(viewFinish, true);
  else if (groupDay > next)
    SetActive(viewLock, true);
  // The plain amount, at the current income for a day of income minutes.
  SetText(tReward, Utils::BigNumberToString(engine::truncateToInt64(DailySignIn::RewardOf(groupDay, false).amount)));
}

const std::vector<Layout::Entry<SignInItem>>& SignInItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = SignInItem;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::tName, Label, {200, 50}, 8, &To<&W::tName>},
      {Path::tReward, Label, {200, 50}, 8, &To<&W::tReward>},
      {Path::viewLock, Picture, {60, 60}, 8, &To<&W::viewLock>, Layout::Loose},
      {Path::viewFinish, Picture, {60, 60}, 8, &To<&W::viewFinish>, Layout::Loose},
  };
  return table;
}

// Build names the cards by the same pattern, so the two must change together or the path finds no
// card.
std::string SignInWindow::CardPath(int day) { return Layout::Under(Path::Days, "SignInItem_" + std::to_string(day)); }

void SignInWindow::onCreated() {
  BaseWindow::onCreated();
  // A hook that is already set is left alone, and hookInstalled then stays as it is, so
  // onDestroyed won't remove what this window didn't install.
  if (MenuPanel::SignInAutoOpen) return;
  MenuPanel::SignInAutoOpen = &SignInWindow::AutoOpenShowSignIn;
  hookInstalled = true;
}

void SignInWindow::onDestroyed() {
  // Clears the hook only if this window is the current Instance and the hook was installed here.
  // Left in place, it would outlast the window it serves.
  if (Instance == this && hookInstalled) {
    MenuPanel::SignInAutoOpen = nullptr;
    hookInstalled = false;
  }
  BaseWindow::onDestroyed();
}

void SignInWindow::onStarted() {
  View::WireClose(Close, *this);
  // Passes false for the plain claim. The advert button takes its own route, because its reward
  // waits for a callback.
  View::BindWith(GetBtn, this, [](SignInWindow& w) { w.ClickGetReward(false); });
  View::Bind(AdsBtn, this, &SignInWindow::ClickAdsGet);
  BaseWindow::onStarted();
}

void SignInWindow::AutoOpenShowSignIn() {
  if (OpenGameAutoShow || !Instance) return;
  // The player record must exist before the sign-in state is asked. A refusal here doesn't set
  // OpenGameAutoShow, so a later call may still succeed.
  if (!DatasManager::GetUserData<BeanPlayerInfo>() || !DailySignIn::AutoOpenAllowed()) return;
  Instance->ShowWindow();
}

void SignInWindow::OnShowSetData(const WindowArgs&) {
  // Set on every showing, also one the player asked for, so the window won't pop up on its own
  // afterwards.
  OpenGameAutoShow = true;
  Refresh();
}

void SignInWindow::Refresh() {
  SetText(Title, Text("key_signin_title"));
  SetText(GetTxt, Text("key_lingqu"));
  SetText(AdsTxt, Text("key_lingqu") + " x2");
  // Past the seventh day, or claimed today: the cards alone.
  SetActive(viewButton, DailySignIn::Due());
  for (auto& h : signItemList)
    if (auto* card = h.get()) card->Refresh();
}

void SignInWindow::WindowShowed() {
  if (NativeBridge::Instance) NativeBridge::Instance->EventShowAdsButton(AdsPage::sign_in);
}

void SignInWindow::ClickGetReward(bool byAdvert) {
  // A refused claim changes nothing and keeps the window open.
  if (!DailySignIn::Claim(byAdvert)) return;
  // Redrawn before closing, so the claimed day already shows its new state while the window goes
  // away.
  Refresh();
  CloseWindow();
}

void SignInWindow::ClickAdsGet() {
  // The claim finishes after the advert, when the window may no longer exist; the handle is then
  // null and only the redraw and closing are skipped.
  DailySignIn::ClaimByAdvert([h = engine::Handle<SignInWindow>(this)] {
    if (auto* self = h.get()) {
      self->Refresh();
      self->CloseWindow();
    }
  });
}

const std::vector<Layout::Entry<SignInWindow>>& SignInWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = SignInWindow;
  // The Days row is declared empty and bound to no member; Build looks it up by path to hang the
  // cards in it.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::Days, Row, {900, 260}, 4},
      {Path::viewButton, Row, {900, 140}, 8, &To<&W::viewButton>},
      {Path::GetBtn, Button, {300, 120}, 8, &To<&W::GetBtn>},
      {Path::GetTxt, Label, {280, 80}, 8, &To<&W::GetTxt>},
      {Path::AdsBtn, Button, {300, 120}, 8, &To<&W::AdsBtn>},
      {Path::AdsTxt, Label, {280, 80}, 8, &To<&W::AdsTxt>},
  };
  return table;
}

SignInWindow* SignInWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::SignInWindow, {1000, 900}, Table());
  auto* days = w->gameObject()->find(std::string(Path::Days));
  // Days count from 1, matching the comparison in SignInItem::Refresh. Each card needs its
  // groupDay before its first Refresh, since its name, mark and amount all depend on it.
  for (int day = 1; day <= DailySignIn::Days; ++day) {
    auto* obj = WidgetTree::Column("SignInItem_" + std::to_string(day), days, {124, 250}, 4);
    auto* card = Layout::Build(*obj, SignInItem::Table());
    card->groupDay = day;
    w->signItemList.emplace_back(card);
  }
  return w;
}
