/*
 * Shows the current special event as an offer, a running countdown or a result page, and pays the
 * reward into the player's gold. What it displays comes from the stored values of
 * `SpecialEventMgr`, and `Refresh` picks the page by event index and state. While enabled it
 * listens to the manager's countdown signal, which also switches it to the result page when a run
 * ends. Buttons and finished adverts check state and index again before acting, and a claim ends
 * by asking the manager for the next event.
 */
#include "battle/SpecialEventWindow.h"

#include <algorithm>

#include "battle/Figures.h"
#include "battle/SpecialEventMgr.h"
#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetActive;
using View::SetText;
using M = SpecialEventMgr;

namespace {

void SetInteractable(const engine::Handle<ButtonEx>& b, bool on) {
  if (auto* p = b.get()) p->interactable = on;
}

}  // namespace

// The claim of event 2 and the two advert buttons go through lambdas because their handlers take
// an argument: whether an advert was watched, or which event it is for.
void SpecialEventWindow::onStarted() {
  View::WireClose(close, *this);
  View::Bind(btFight, this, &SpecialEventWindow::ClickGetTask);
  View::Bind(btJoin, this, &SpecialEventWindow::ClickJoin);
  View::Bind(btGetReward1, this, &SpecialEventWindow::ClickGetReward1);
  View::BindWith(btGetReward2, this, [](SpecialEventWindow& w) { w.ClickGetReward2(false); });
  View::BindWith(btAdsFight, this, [](SpecialEventWindow& w) { w.PlayAdvert(M::Event1); });
  View::BindWith(btGetReward2Ads, this, [](SpecialEventWindow& w) { w.PlayAdvert(M::Event2); });
  SetText(Title, ResourcesManager::Text("key_event1Name"));
  SetText(btFightLabel, ResourcesManager::Text("key_event_accept"));
  SetText(btAdsFightLabel, ResourcesManager::Text("key_event_adfinish"));
  SetText(btGetReward1Label, ResourcesManager::Text("key_lingqu"));
  SetText(btGetReward2Label, ResourcesManager::Text("key_lingqu"));
  BaseWindow::onStarted();
}

// Connected only while enabled and dropped in `onDisabled`, so a disabled window is not called on
// each beat.
void SpecialEventWindow::onEnabled() {
  M::ActionHandleTimer().connect(this,
                                 [this](const std::string& text, bool isOver) { ActionHandleTimer(text, isOver); });
}

void SpecialEventWindow::onDisabled() { M::ActionHandleTimer().disconnect(this); }

void SpecialEventWindow::OnShowSetData(const WindowArgs&) {
  // Holds an offer still while the player reads it, so it cannot expire under the open window. A
  // running event is not paused and goes on counting.
  if (M::EventState() == M::Offered) M::IsPauseTimer = true;
  Refresh();
}

// Event 1 has its advert button on the offer page, so it is reported as soon as the window is up;
// for event 2 that happens in `ShowEventFinish2`, where its advert is offered.
void SpecialEventWindow::WindowShowed() {
  if (M::EventIndex() == M::Event1)
    if (auto* bridge = NativeBridge::Instance) bridge->EventShowAdsButton(AdsPage::monster_invade);
}

// Cleared whatever the state, otherwise an offer closed without an answer would never count down
// again.
void SpecialEventWindow::OnBeforeHide(const WindowArgs&) { M::IsPauseTimer = false; }

// Undoes the disabling done by the claim methods, and only after the window is hidden, so the
// buttons stay dead while it closes.
void SpecialEventWindow::WindowHided() {
  SetInteractable(btGetReward1, true);
  SetInteractable(btGetReward2, true);
  SetInteractable(btGetReward2Ads, true);
}

// Hides every page first and then turns on what the state and index call for, so it can be called
// again at any time. The result pages come last in each branch, because `ShowResultPage` overrides
// settings made here, such as `CanClickShieldClose`.
void SpecialEventWindow::Refresh() {
  const int state = M::EventState();
  const int index = M::EventIndex();
  for (auto& page : viewEventList) SetActive(page, false);
  for (auto& page : viewEventFinishList) SetActive(page, false);
  CanClickShieldClose = true;
  SetActive(viewEventParent, state != M::Finished);
  SetActive(viewFinishParent, state == M::Finished);
  if (state != M::Finished) {
    // `ShowResultPage` animates this same container away, so its scale is put back before it is
    // shown for another event.
    if (auto* p = viewEventParent.get()) p->transform().setLocalScale({1, 1, 1});
    if (index >= 0 && index < int(viewEventList.size())) SetActive(viewEventList[index], true);
  }
  SetText(Title, ResourcesManager::Text(index == M::Event2 ? "key_event2Name" : "key_event1Name"));
  if (index == M::Event2) {
    SetText(tNeedHonor1, engine::format("{0:N0}", M::Event2HonorLow()));
    SetText(tNeedHonor2, engine::format("{0:N0}", M::Event2HonorHigh()));
    SetText(tMyHonor, engine::format("{0:N0}", DatasManager::PlayerHonor()));
    SetText(tJoinCost, Utils::BigNumberToString(M::Event2JoinCost()));
    // Before the end this is a preview at the current honor; once finished, the stored amount is
    // shown, since honor and income may have moved on.
    SetText(tReward2, "+" + Utils::BigNumberToString(state == M::Finished ? M::Event2Rewarde() : M::GetEvent2Reward()));
    SetActive(viewBtJoin, state == M::Offered);
    SetActive(viewTimeCount2, state == M::Running);
    // The x2 has to agree with the doubling in `ClickGetReward2`.
    SetText(tGetRewardAds, ResourcesManager::Text("key_jiangliad") + " x2");
    if (state == M::Finished) ShowEventFinish2();
  } else if (index == M::Event1) {
    const std::string label = ResourcesManager::Text("key_event1Label3");
    SetText(tNormalReward, label + "20%~100%");
    // The 200% has to agree with the factor 2.0 in `FinishEvent1ByAdvert`.
    SetText(tFastReward, label + "<color=#ffffff>200%</color>");
    SetText(tNeedCombat1, engine::format("{0:N0}", M::Event1CombatLow()));
    SetText(tNeedCombat2, engine::format("{0:N0}", M::Event1CombatHigh()));
    SetText(tMyCombat, engine::format("{0:N0}", Figures::CombatPower()));
    SetText(tReward, engine::format("+{0}", M::Event1Rwarde()));
    SetActive(viewBtFight, state == M::Offered);
    SetActive(viewTimeCount, state == M::Running);
    // These are the two states in which `OnAdsComplete` accepts an advert for event 1.
    SetActive(btAdsFight, state == M::Offered || state == M::Running);
    if (state == M::Finished) ShowEventFinish1(false);
  }
}

// Both timer texts are written on every beat, whichever page is visible. A phase end alone is not
// enough to show a result: the first end signal of a run arrives while the state is still Running
// and is passed over, the second comes with Finished and the results stored.
void SpecialEventWindow::ActionHandleTimer(const std::string& text, bool isOver) {
  SetText(tTimer, text);
  SetText(tTimer2, text);
  if (!isOver || M::EventState() != M::Finished) return;
  if (M::EventIndex() == M::Event2)
    ShowEventFinish2();
  else if (M::EventIndex() == M::Event1)
    ShowEventFinish1(false);
}

// After the first press the state is Running, so a repeated press does nothing and cannot restart
// the countdown.
void SpecialEventWindow::ClickGetTask() {
  if (M::EventState() != M::Offered || M::EventIndex() != M::Event1) return;
  if (auto* mgr = M::Instance) mgr->GetSpecialEvent();
  Refresh();
}

// The offer check sits in the `SpecialEventJoin` constructor. Starting the run and saving the game
// are handed over as the purchase's own step instead of following `Apply`, which keeps them tied
// to the payment.
void SpecialEventWindow::ClickJoin() {
  SpecialEventJoin([] {
    if (auto* mgr = M::Instance) mgr->GetSpecialEvent();
    Figures::SaveGame();
  }).Apply({.listChange = {}, .refresh = [this] { Refresh(); }, .floatIncome = {}});
}

// The page is an event index, not a result page number. The callback captures the window, so
// `lifetime()` is passed along with it; without a bridge the press has no effect.
void SpecialEventWindow::PlayAdvert(int page) {
  auto* bridge = NativeBridge::Instance;
  if (!bridge) return;
  bridge->TryPlayRewardAd(page == M::Event1 ? AdsPage::monster_invade : AdsPage::event_armsrace, lifetime(),
                          [this](const std::string& result) { OnAdsComplete(result); });
}

// The state may have changed since the button was pressed, so it is tested again here. If the
// plain reward of event 2 was claimed meanwhile, the state is no longer Finished and nothing more
// is paid.
void SpecialEventWindow::OnAdsComplete(const std::string& result) {
  if (result != "success") return;
  const int state = M::EventState();
  if (M::EventIndex() == M::Event2) {
    if (state == M::Finished) ClickGetReward2(true);
  } else if (M::EventIndex() == M::Event1) {
    if (state == M::Offered || state == M::Running) ShowEventFinish1(true);
  }
}

void SpecialEventWindow::ShowResultPage(int page) {
  // Stays false until the next `Refresh`, which sets it back to true.
  CanClickShieldClose = false;
  // When called from `Refresh` the offer container is already inactive and this is skipped; when a
  // run ends with the window open, it is animated out and then deactivated.
  if (auto* p = viewEventParent.get(); p && p->activeSelf())
    Utils::PopHideWindow(p->transform(), [h = viewEventParent] { SetActive(h, false); });
  for (std::size_t i = 0; i < viewEventFinishList.size(); ++i) SetActive(viewEventFinishList[i], int(i) == page);
  if (auto* f = viewFinishParent.get()) {
    f->setActive(true);
    // Starts from zero so the pop-up has something to grow from, also when the page was shown
    // before at full size.
    f->transform().setLocalScale({0, 0, 0});
    Utils::PopShowWindow(f->transform());
  }
}

void SpecialEventWindow::ShowEventFinish1(bool isAds) {
  ShowResultPage(0);
  // The advert path must finish the event before the lines below, because they read the grade and
  // reward it stores. On the timer path the manager has stored them already.
  if (isAds) {
    if (auto* mgr = M::Instance)
      mgr->FinishEvent1ByAdvert();
    else
      return;
  }
  // The stored grade is used as an index, so it is held to 0 to 3: 0 for an advert, 1 for a
  // reached goal, 2 and 3 for a missed one. `spxRate` needs four entries.
  const int rate = std::clamp(M::Event1Rate(), 0, 3);
  if (auto* i = iRate.get()) i->sprite = spxRate[rate];
  SetText(tReward1, Utils::BigNumberToString(M::Event1GetRwarde()));
}

void SpecialEventWindow::ShowEventFinish2() {
  if (auto* bridge = NativeBridge::Instance) bridge->EventShowAdsButton(AdsPage::event_armsrace);
  ShowResultPage(1);
  const std::string reward = Utils::BigNumberToString(M::Event2Rewarde());
  SetText(tEvent2RewardFinish, reward);
  SetText(tReward2, reward);
  // Shows how much honor was lacking, never less than 1: a goal of 110 with honor 104 gives 6,
  // with honor 115 the -5 becomes 1.
  SetText(tRank, std::to_string(std::max(1, M::Event2HonorHigh() - M::Event2CurrHonor())));
}

// Pays the stored amount, already doubled if an advert finished the event. The state remains
// Finished until `SetNextEvent` at the end; the disabled button covers the time in between.
void SpecialEventWindow::ClickGetReward1() {
  if (M::EventState() != M::Finished || M::EventIndex() != M::Event1) return;
  SetInteractable(btGetReward1, false);
  const double amount = M::Event1GetRwarde();
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() + amount);
  OrvMgr::Event_coin_get(ResType::monster_invade, amount,
                         M::Event1IsAdsGet() == 1 ? AdsPage::monster_invade : AdsPage::None);
  // Reset only after the report above has read it; left at 1, the next result of event 1 would be
  // reported as earned by an advert too.
  M::SetEvent1IsAdsGet(0);
  GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(amount));
  GameServices::PlayEffect("getcoins");
  Figures::SaveGame();
  CloseWindow();
  if (auto* mgr = M::Instance) mgr->SetNextEvent();
}

// Unlike event 1, the doubling happens here at the claim and the stored reward stays plain: 3000
// pays 6000 with an advert. Both buttons are disabled together, as either one uses up the same
// reward.
void SpecialEventWindow::ClickGetReward2(bool isAds) {
  if (M::EventState() != M::Finished || M::EventIndex() != M::Event2) return;
  SetInteractable(btGetReward2, false);
  SetInteractable(btGetReward2Ads, false);
  std::int64_t amount = M::Event2Rewarde();
  if (isAds) amount *= 2;
  OrvMgr::Event_coin_get(ResType::event_armsrace, double(amount), isAds ? AdsPage::event_armsrace : AdsPage::None);
  DatasManager::SetPlayerGold(DatasManager::PlayerGold() + double(amount));
  // The flying icons take a 32-bit amount, while the gold itself is added from the 64-bit one.
  GameServices::FlyIcon(IconType::Coin, engine::truncateToInt32(double(amount)));
  GameServices::PlayEffect("getcoins");
  Figures::SaveGame();
  CloseWindow();
  if (auto* mgr = M::Instance) mgr->SetNextEvent();
}

const std::vector<Layout::Entry<SpecialEventWindow>>& SpecialEventWindow::Table() {
  using enum Layout::Kind;
  using Layout::Hidden;
  using Layout::To;
  using W = SpecialEventWindow;
  // Built once and shared by later calls. Rows marked `Hidden` start off and are switched on from
  // `Refresh` or `ShowResultPage`. The four page columns have no member to bind to; `Build` looks
  // them up by path instead.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {Path::Event, Column, {900, 900}, 8, &To<&W::viewEventParent>},
      {Path::Page1, Column, {900, 880}},
      {Path::tNeedCombat1, Label, {400, 60}, 8, &To<&W::tNeedCombat1>},
      {Path::tNeedCombat2, Label, {400, 60}, 8, &To<&W::tNeedCombat2>},
      {Path::tMyCombat, Label, {400, 60}, 8, &To<&W::tMyCombat>},
      {Path::tReward, Label, {400, 60}, 8, &To<&W::tReward>},
      {Path::tNormalReward, Label, {700, 60}, 8, &To<&W::tNormalReward>},
      {Path::tFastReward, Label, {700, 60}, 8, &To<&W::tFastReward>},
      {Path::viewBtFight, Row, {800, 130}, 8, &To<&W::viewBtFight>, Hidden},
      {Path::btFight, Button, {300, 120}, 8, &To<&W::btFight>},
      {Path::btFightLabel, Label, {280, 100}, 8, &To<&W::btFightLabel>},
      {Path::viewTimeCount, Row, {800, 80}, 8, &To<&W::viewTimeCount>, Hidden},
      {Path::tTimer, Label, {300, 70}, 8, &To<&W::tTimer>},
      {Path::btAdsFight, Button, {300, 120}, 8, &To<&W::btAdsFight>, Hidden},
      {Path::btAdsFightLabel, Label, {280, 100}, 8, &To<&W::btAdsFightLabel>},
      {Path::Page2, Column, {900, 880}, 8, nullptr, Hidden},
      {Path::tNeedHonor1, Label, {400, 60}, 8, &To<&W::tNeedHonor1>},
      {Path::tNeedHonor2, Label, {400, 60}, 8, &To<&W::tNeedHonor2>},
      {Path::tMyHonor, Label, {400, 60}, 8, &To<&W::tMyHonor>},
      {Path::tReward2, Label, {400, 60}, 8, &To<&W::tReward2>},
      {Path::viewBtJoin, Row, {800, 130}, 8, &To<&W::viewBtJoin>, Hidden},
      {Path::btJoin, Button, {300, 120}, 8, &To<&W::btJoin>},
      {Path::tJoinCost, Label, {280, 100}, 8, &To<&W::tJoinCost>},
      {Path::viewTimeCount2, Row, {800, 80}, 8, &To<&W::viewTimeCount2>, Hidden},
      {Path::tTimer2, Label, {300, 70}, 8, &To<&W::tTimer2>},
      {Path::Finish, Column, {900, 900}, 8, &To<&W::viewFinishParent>, Hidden},
      {Path::Result1, Column, {900, 880}},
      {Path::iRate, Picture, {200, 200}, 8, &To<&W::iRate>},
      {Path::tReward1, Label, {400, 60}, 8, &To<&W::tReward1>},
      {Path::btGetReward1, Button, {300, 120}, 8, &To<&W::btGetReward1>},
      {Path::btGetReward1Label, Label, {280, 100}, 8, &To<&W::btGetReward1Label>},
      {Path::Result2, Column, {900, 880}, 8, nullptr, Hidden},
      {Path::tEvent2RewardFinish, Label, {400, 60}, 8, &To<&W::tEvent2RewardFinish>},
      {Path::tRank, Label, {400, 60}, 8, &To<&W::tRank>},
      {Path::btGetReward2, Button, {300, 120}, 8, &To<&W::btGetReward2>},
      {Path::btGetReward2Label, Label, {280, 100}, 8, &To<&W::btGetReward2Label>},
      {Path::btGetReward2Ads, Button, {300, 120}, 8, &To<&W::btGetReward2Ads>},
      {Path::tGetRewardAds, Label, {280, 100}, 8, &To<&W::tGetRewardAds>},
  };
  return table;
}

// Both values are static and outlive any window. All listeners are dropped, not just this
// window's, so a window still enabled hears nothing until it is enabled again.
void SpecialEventWindow::ResetStatics() {
  M::IsPauseTimer = false;
  M::ActionHandleTimer().disconnectAll();
}

SpecialEventWindow* SpecialEventWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::SpecialEventWindow, {1000, 1200}, Table());
  auto* root = w->gameObject();
  auto at = [root](std::string_view path) { return engine::Handle<engine::GameObject>(root->find(std::string(path))); };
  // One page per event, by event index.
  w->viewEventList = {at(Path::Page1), at(Path::Page2)};
  // The order matters here too: `ShowEventFinish1` asks for page 0 and `ShowEventFinish2` for page
  // 1.
  w->viewEventFinishList = {at(Path::Result1), at(Path::Result2)};
  return w;
}
