/*
 * Works out what the time away is worth and offers it in three sizes. OnShowSetData takes the time
 * span and ResetIncome derives the offer, from which all the figures on screen and the base amount
 * InCome are set. Each collecting button passes that same InCome to OfflineIncome, which applies
 * the multiple, and then the window closes. Hiding the window hands over to the daily sign-in.
 */
#include "hud/rewards/OffLineWindow.h"

#include <any>

#include "bridge/NativeBridge.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/tables/DataScenes.h"
#include "engine/values/Format.h"
#include "hud/rewards/SignInWindow.h"
#include "kit/View.h"

namespace {
using View::SetActive;
using View::SetText;
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

// A text's width and horizontal place inside the slider (x of its centre from the slider's centre).
void Place(const engine::Handle<engine::Text>& t, float width, float x) {
  if (auto* text = t.get())
    if (auto* rt = text->gameObject()->getComponent<engine::RectTransform>()) {
      rt->setSize({width, rt->size().y});
      rt->setAnchoredX(x);
    }
}
void Raise(const engine::Handle<engine::Text>& t, float y) {
  if (auto* text = t.get())
    if (auto* rt = text->gameObject()->getComponent<engine::RectTransform>()) rt->setAnchoredY(y);
}
}  // namespace

void OffLineWindow::onStarted() {
  // Closing is the plain collection, so this button goes to OnCollect and not to a bare close that
  // would drop the income.
  View::Bind(Close, this, &OffLineWindow::OnCollect);
  View::Bind(WhatAd, this, &OffLineWindow::OnWatchAd);
  View::Bind(btTripleGet, this, &OffLineWindow::OnTriple);
  View::Bind(GoShop, this, &OffLineWindow::OnGoShop);
  BaseWindow::onStarted();
}

void OffLineWindow::OnShowSetData(const WindowArgs& args) {
  // Only a TimeSpan is accepted. With no argument, or one of another type, the time from the
  // previous opening stays and the offer is computed from it again.
  if (!args.empty())
    if (auto* span = std::any_cast<engine::TimeSpan>(&args[0])) OffLineTime = *span;
  ResetIncome();
}

void OffLineWindow::ResetIncome() {
  // Comes first, because every figure below is read from this result. Refresh runs the same path,
  // so a cap that has changed while the window is open shows up in the income as well.
  offer = OfflineIncome::Compute(OffLineTime);
  InCome = offer.income;
  SetText(Title, Text("key_offline"));
  SetText(CloseTxt, Text("key_shouyi") + " x1");
  SetText(WhatAdTxt, Text("key_shouyi") + " x2");
  SetText(tGemsInfo, Text("key_shouyi") + " x3");
  SetText(GoShopTxt, Text("key_shoptitle"));
  // Without the scenes table the gem price keeps its previous text.
  if (auto* scenes = DatasManager::GetUserData<DataScenes>())
    SetText(tGemsCost, std::to_string(scenes->SceneOfflineGemCost()));
  View::SetFill(imgProgress, offer.fill);
  View::SetFill(sliderOffTime, offer.slider);
  SetText(tCurrTime, engine::format("{0}h", offer.currentHours));
  SetText(tResidueTime, engine::format("{0}h", offer.maximumHours));
  SetActive(tResidueTime, offer.residueShown);
  if (auto* slider = sliderOffTime.get()) {
    // The two captions split the bar at the fill point, each centred on its own part. With w = 800
    // and slider = 0.25, the owned hours get width 200 at x = -300 (from -400 to -200) and the
    // rest gets width 600 at x = 100 (from -200 to 400).
    const float w = slider->gameObject()->getComponent<engine::RectTransform>()->size().x;
    // The owned hours on the filled part, the hours still to buy on the rest.
    Place(tCurrTime, w * offer.slider, -w / 2 + w * offer.slider / 2);
    Place(tResidueTime, w * (1 - offer.slider), w / 2 - w * (1 - offer.slider) / 2);
  }
  // Total hours are used so that whole days aren't lost: 1805 minutes print as 30 hours and 05
  // minutes, not as 6 hours.
  const auto away = engine::TimeSpan::fromMinutes(offer.awayMinutes);
  const std::string awayText = engine::format("{0:00}{1}{2:00}{3}", engine::truncateToInt64(away.totalHours()),
                                              Text("key_hour"), away.minutes(), Text("key_minutes"));
  // The cap is written in whole hours with a fixed 0 for the minutes; a cap of 2 gives "02", the
  // hour word, "0" and the minute word.
  const std::string capText = engine::format("{0:00}{1}0{2}", engine::truncateToInt64(double(offer.currentHours)),
                                             Text("key_hour"), Text("key_minutes"));
  // The translated sentence takes the time away as {0} and the cap as {1}.
  SetText(tOfflineIncomeInfo, engine::format(Text("key_offlineIncomeInfo"), awayText, capText));
  SetText(InComeNum, "+" + Utils::BigNumberToString(engine::truncateToInt64(InCome)));
}

void OffLineWindow::WindowShowed() {
  if (NativeBridge::Instance) NativeBridge::Instance->EventShowAdsButton(AdsPage::offline_double);
}

// Placed on hiding, not in the collecting methods, so every way of closing leads to it.
// AutoOpenShowSignIn decides by itself whether to open.
void OffLineWindow::WindowHided() { SignInWindow::AutoOpenShowSignIn(); }

void OffLineWindow::OnCollect() {
  // A click before the window is fully shown, or a second one while it closes, would otherwise
  // collect the same income again.
  if (!IsWindowShowed || IsCloseClicked) return;
  OfflineIncome::Collect(InCome, 1);
  CloseWindow();
}

void OffLineWindow::OnWatchAd() {
  // The window closes only from the callback, so until that runs the other choices stay open. The
  // handle covers a window destroyed in the meantime.
  OfflineIncome::CollectByAdvert(InCome, [h = engine::Handle<OffLineWindow>(this)] {
    if (auto* self = h.get()) self->CloseWindow();
  });
}

void OffLineWindow::OnTriple() {
  if (!IsWindowShowed || IsCloseClicked) return;
  PurchaseHooks hooks;
  // Closing hangs on the purchase's refresh hook instead of following Apply directly, so a
  // purchase that never calls the hook leaves the window open.
  hooks.refresh = [this] { CloseWindow(); };
  OfflineIncome::TripleAction(InCome).Apply(hooks);
}

// The shop comes in front of this window, which stays open behind it.
void OffLineWindow::OnGoShop() { HudServices::ShowShop(1); }

const std::vector<Layout::Entry<OffLineWindow>>& OffLineWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = OffLineWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::InComeNum, Label, {600, 100}, 8, &To<&W::InComeNum>},
      {Path::imgProgress, Picture, {800, 40}, 8, &To<&W::imgProgress>},
      {Path::tOfflineIncomeInfo, Label, {800, 120}, 8, &To<&W::tOfflineIncomeInfo>},
      {Path::sliderOffTime, Picture, {800, 60}, 0, &To<&W::sliderOffTime>},
      {Path::tCurrTime, Label, {400, 60}, 8, &To<&W::tCurrTime>},
      {Path::tResidueTime, Label, {400, 60}, 8, &To<&W::tResidueTime>},
      {Path::GoShop, Button, {300, 90}, 8, &To<&W::GoShop>},
      {Path::GoShopTxt, Label, {280, 80}, 8, &To<&W::GoShopTxt>},
      {"Panel/Buttons", Row, {900, 140}},
      {Path::Close, Button, {260, 120}, 8, &To<&W::Close>},
      {Path::CloseTxt, Label, {240, 80}, 8, &To<&W::CloseTxt>},
      {Path::WhatAd, Button, {260, 120}, 8, &To<&W::WhatAd>},
      {Path::WhatAdTxt, Label, {240, 80}, 8, &To<&W::WhatAdTxt>},
      {Path::btTripleGet, Button, {260, 120}, 8, &To<&W::btTripleGet>},
      {Path::tGemsInfo, Label, {240, 50}, 8, &To<&W::tGemsInfo>},
      {Path::tGemsCost, Label, {240, 50}, 8, &To<&W::tGemsCost>},
  };
  return table;
}

OffLineWindow* OffLineWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::OffLineWindow, {1000, 1300}, Table());
  // The triple's caption above its gem price.
  Raise(w->tGemsInfo, 25);
  // Both labels are 50 high and their centres lie 55 apart, which leaves a gap of 5 between
  // caption and price.
  Raise(w->tGemsCost, -30);
  return w;
}
