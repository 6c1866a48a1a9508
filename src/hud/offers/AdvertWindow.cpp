/*
 * Presents one advert offer and starts its advert. The group number passed on showing selects the
 * table row; Refresh fills the texts, works out the gold and shows the rows that fit the offer's
 * kind. OnWatchAd hands that kind and the same gold to AdvertRewards, whose callback hides the
 * group's HUD icon and closes the window.
 */
#include "hud/offers/AdvertWindow.h"

#include "academy/offers/AdvertRewards.h"
#include "bridge/NativeBridge.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"
#include "hud/AdvertMenuItem.h"
#include "kit/View.h"

namespace {
using View::SetActive;
using View::SetText;

std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
// Null while the table is not available, which the callers check.
const DataAdvert* Adverts() { return DatasManager::GetUserData<DataAdvert>(); }

// Returns the first icon of the group whose object still exists; list entries with an expired
// handle are passed over.
AdvertMenuItem* IconOf(int group) {
  for (auto& h : AdvertMenuItem::Items())
    if (auto* item = h.get(); item && item->Group == group) return item;
  return nullptr;
}
}  // namespace

void AdvertWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(WatchAd, this, &AdvertWindow::OnWatchAd);
  BaseWindow::onStarted();
}

void AdvertWindow::OnShowSetData(const WindowArgs& args) {
  // Without an argument the window keeps the group it had.
  AdvertGroup = WindowArgInt(args, 0, AdvertGroup);
  Refresh();
}

// A live icon's own type comes first and the table's is the fallback; with neither it is
// AdvertType::min.
AdvertType AdvertWindow::Kind() const {
  if (auto* icon = IconOf(AdvertGroup)) return icon->AdvertType;
  const DataAdvert* t = Adverts();
  return t ? t->GetAdvertType(AdvertGroup) : AdvertType::min;
}

void AdvertWindow::Refresh() {
  const DataAdvert* t = Adverts();
  const Advert* row = t ? t->GetAdvert(AdvertGroup) : nullptr;
  // For a group without a row nothing on the window is changed.
  if (!row) return;
  const AdvertType kind = t->GetAdvertType(AdvertGroup);
  // Kept for OnWatchAd, so the amount handed over is the one shown here, even if the offer would
  // work out differently by the time of the tap.
  _allInCome = AdvertRewards::OfferGold(AdvertGroup);
  SetText(Title, Text(row->Name));
  SetText(Desc, Text(row->Describe));
  const int k = int(kind);
  // Guards the index into ButtonTitle; a kind outside 0 to 2 keeps the former caption and icon.
  // Kind 1, for example, gives the sprite "hud_RewardCoinAd".
  if (k >= 0 && k < 3) {
    SetText(ButtonTitleTxt, Text(ButtonTitle[k]));
    if (auto* i = Icon.get())
      i->sprite = std::string("hud_") + (k == 0 ? "ExpandAd" : k == 1 ? "RewardCoinAd" : "SpeedAd");
  }
  // Turned off for every kind first, since just the speed-up case turns it on.
  SetActive(preInCome, false);
  // The fraction is cut before shortening, so 1234.9 is passed on as 1234.
  const std::string gold = Utils::BigNumberToString(engine::truncateToInt64(_allInCome));
  // The window is reused for different groups, so each kind switches all the reward rows, off as
  // well as on; a row left out would stay as the previous offer had it.
  switch (kind) {
    case AdvertType::Expand:
      SetActive(OtherRewardGo, true);
      SetActive(RewardGo, true);
      SetActive(RewardCoinGo, false);
      // The number is formatted without decimals first, then put into the translated text.
      SetText(RewardTxt, engine::format(Text("key_kz"), engine::format("{0:0}", t->GetAdvertRewardNum(AdvertGroup))));
      SetText(OtherRewardCoinTxt, gold);
      break;
    case AdvertType::RewardCoin:
      SetActive(OtherRewardGo, false);
      SetActive(RewardGo, false);
      SetActive(RewardCoinGo, true);
      SetText(RewardCoinTxt, gold);
      break;
    case AdvertType::Speed:
      SetActive(preInCome, true);
      SetActive(RewardGo, true);
      SetActive(OtherRewardGo, false);
      SetActive(RewardCoinGo, false);
      SetText(preInComeCoinTxt, gold);  // shown only: the speed-up pays no gold
      SetText(RewardTxt, engine::format(Text("key_jsxx"), t->GetAdvertRewardNum(AdvertGroup)));
      break;
    default:
      break;
  }
}

void AdvertWindow::WindowShowed() {
  // The event is sent just for a kind that has an advert page, and when the bridge exists.
  const AdsPage page = AdvertRewards::Placement(Kind());
  if (page != AdsPage::None && NativeBridge::Instance) NativeBridge::Instance->EventShowAdsButton(page);
}

void AdvertWindow::OnWatchAd() {
  const AdvertType kind = Kind();
  // Copied because the window may be gone or show another group when the advert ends. The icon is
  // looked up again at that moment and hidden even if the window no longer exists.
  const int group = AdvertGroup;
  AdvertRewards::Watch(kind, _allInCome, [h = engine::Handle<AdvertWindow>(this), group] {
    if (auto* icon = IconOf(group)) icon->HideSelf();
    if (auto* self = h.get()) self->CloseWindow();
  });
}

const std::vector<Layout::Entry<AdvertWindow>>& AdvertWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = AdvertWindow;
  // Ties each path to the member that the rest of the class reads; an element that Refresh must
  // fill needs its To entry here. The table is built once, on first use.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::Icon, Picture, {200, 200}, 8, &To<&W::Icon>},
      {Path::Desc, Label, {800, 120}, 8, &To<&W::Desc>},
      {Path::RewardGo, Row, {800, 80}, 8, &To<&W::RewardGo>},
      {Path::RewardTxt, Label, {600, 80}, 8, &To<&W::RewardTxt>},
      {Path::RewardCoinGo, Row, {800, 80}, 8, &To<&W::RewardCoinGo>},
      {Path::RewardCoinTxt, Label, {600, 80}, 8, &To<&W::RewardCoinTxt>},
      {Path::OtherRewardGo, Row, {800, 80}, 8, &To<&W::OtherRewardGo>},
      {Path::OtherRewardCoinTxt, Label, {600, 80}, 8, &To<&W::OtherRewardCoinTxt>},
      {Path::preInCome, Row, {800, 80}, 8, &To<&W::preInCome>},
      {Path::preInComeCoinTxt, Label, {600, 80}, 8, &To<&W::preInComeCoinTxt>},
      {Path::WatchAd, Button, {360, 120}, 8, &To<&W::WatchAd>},
      {Path::ButtonTitleTxt, Label, {300, 80}, 8, &To<&W::ButtonTitleTxt>},
  };
  return table;
}

AdvertWindow* AdvertWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::AdvertWindow, {1000, 1200}, Table());
}
