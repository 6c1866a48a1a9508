/*
 * Runs one draw from the shuffle to the payout. OnShowSetData shuffles the rewards and resets the
 * state, OnSelectClick lifts the picked chest, and the end of that rise sets Revealed. Refresh
 * draws the chests from CarriageRewardStructs, SelectIdx and Revealed alone, so those must be set
 * before it is called. Payment goes either through OnConfirm, for the pick, or through OnWatchAd
 * and OnComplete, for all rewards; both end in Take, whose Taken flag shuts out the other.
 */
#include "hud/offers/MySteryStoreWindow.h"

#include "academy/offers/MysteryStore.h"
#include "bridge/NativeBridge.h"
#include "bridge/OrvMgr.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/ExtensionsFunc.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/GameServices.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetActive;

namespace {
// The currency icon of a reward type: gold 0, gems 1.
std::string IconOf(int rewardType) { return rewardType == 1 ? "currency_gems" : "currency_coins"; }

// Gems print the row's number as it is, so 5 gives "x 5". Gold goes through MysteryStore::Amount
// first, then loses its fraction and is shortened by BigNumberToString.
std::string AmountText(const CarriageRewardStruct& r) {
  if (r.rewardType == 1) return engine::format("x {0}", r.rewardNumber);
  return "x " + Utils::BigNumberToString(engine::truncateToInt64(MysteryStore::Amount(r)));
}
}  // namespace

std::string MySteryStoreWindow::ChestPath(int i) {
  std::string p(Path::Chests);
  return p.append("/Chest").append(std::to_string(i));
}

// ChestPart(1, "Image/Icon") gives "Panel/Chests/Chest1/Image/Icon".
std::string MySteryStoreWindow::ChestPart(int i, std::string_view part) {
  return ChestPath(i).append("/").append(part);
}

// Searches the window on each call and keeps nothing; callers test the result for null.
engine::GameObject* MySteryStoreWindow::Part(int i, std::string_view part) const {
  return gameObject()->find(ChestPart(i, part));
}

void MySteryStoreWindow::onStarted() {
  View::WireClose(btClose, *this);
  View::Bind(Confirm, this, &MySteryStoreWindow::OnConfirm);
  View::Bind(WatchAd, this, &MySteryStoreWindow::OnWatchAd);
  for (int i = 0; i < Chests; ++i)
    if (auto* chest = gameObject()->find(ChestPath(i)))
      if (auto* b = chest->getComponent<engine::Button>())
        b->onClick.addListener([h = engine::Handle<MySteryStoreWindow>(this), i] {
          // The index is captured by value, so each chest reports its own number, and the handle
          // turns a click into nothing once the window is gone.
          if (auto* w = h.get()) w->OnSelectClick(i);
        });
  SetActive(SelectedGo, false);
  SetActive(uiMask, false);
  // Rest positions are recorded once, before any chest has moved. Raised positions are always
  // worked out from these, so repeated openings can't make a chest drift. A missing image keeps
  // {0, 0}.
  savePos_.assign(Chests, {0, 0});
  for (int i = 0; i < Chests; ++i)
    if (auto* image = Part(i, "Image")) savePos_[i] = image->getComponent<engine::RectTransform>()->anchoredPosition;
  BaseWindow::onStarted();
}

// OnComplete closes the window through invoke by the name "CloseWindow", which has to be
// registered here under exactly that string.
const engine::MethodTable* MySteryStoreWindow::methodTable() const {
  static const auto table = engine::MethodTable::of<MySteryStoreWindow>(
      {{"CloseWindow", &MySteryStoreWindow::CloseWindow}}, Window::methodTable());
  return &table;
}

void MySteryStoreWindow::OnShowSetData(const WindowArgs&) {
  CarriageRewardStructs = MysteryStore::Rewards();
  // Shuffles this window's own list; from here on a chest's index is also its reward's index.
  ExtensionsFunc::ShuffleEx(CarriageRewardStructs);
  // Index 0 stands until a chest is picked, and OnConfirm pays whatever SelectIdx points at.
  SelectIdx = 0;
  Revealed = false;
  Taken = false;
  if (auto* b = Confirm.get()) b->interactable = true;
  // Last, because it draws from the fields reset above: it turns the chests face down and puts
  // them back at rest.
  Refresh();
}

// Can be called at any time, as it sets each chest outright instead of changing it step by step.
void MySteryStoreWindow::Refresh() {
  for (int i = 0; i < Chests; ++i) {
    // A chest without a reward is hidden and skipped: with two rewards Chest2 goes inactive, and
    // the list is never read past its end.
    const bool has = i < int(CarriageRewardStructs.size());
    if (auto* chest = gameObject()->find(ChestPath(i))) chest->setActive(has);
    if (!has) continue;
    const auto& r = CarriageRewardStructs[i];
    if (auto* icon = Part(i, "Image/Icon")) {
      icon->getComponent<engine::Image>()->sprite = IconOf(r.rewardType);
      // The contents are filled in even while face down; only their visibility waits for Revealed.
      icon->setActive(Revealed);
    }
    if (auto* number = Part(i, "Image/Number")) {
      number->getComponent<engine::Text>()->text = AmountText(r);
      number->setActive(Revealed);
    }
    if (auto* marker = Part(i, "Image/Selected")) marker->setActive(Revealed && i == SelectIdx);
    if (auto* image = Part(i, "Image")) {
      auto* rt = image->getComponent<engine::RectTransform>();
      // A rise still running would go on writing the position and override the one set below.
      engine::Tweens::killTarget(static_cast<const engine::Component*>(rt));
      engine::Vec2 home = savePos_[i];
      // The pick stays raised: with a rest height of 20 it is put at 120, just where the rise
      // ended, so there is no jump when the rewards turn up.
      if (Revealed && i == SelectIdx) home.y += RiseHeight;
      rt->anchoredPosition = home;
    }
  }
}

bool MySteryStoreWindow::OnSelectClick(int k) {
  // Once face up the player has seen every reward: a second pick would choose knowing them.
  // While the pick rises the mask holds every other tap.
  const bool rising = uiMask && uiMask->activeSelf();
  // The range is checked against the rewards and not against Chests, so a chest that has no reward
  // can't be picked.
  if (Revealed || Taken || rising || k < 0 || k >= int(CarriageRewardStructs.size())) return false;
  // The mask is also the flag behind rising, so it goes up before the tween starts and comes down
  // in the tween's completion.
  SetActive(uiMask, true);
  SelectIdx = k;
  GameServices::PlayEffect("ui_chest_open");
  SetActive(SelectedGo, true);
  auto* image = Part(k, "Image");
  if (!image) return false;
  auto* rt = image->getComponent<engine::RectTransform>();
  // The target is an absolute height taken from the saved rest position, not an offset from where
  // the chest is now.
  engine::tweenAnchoredY(*rt, savePos_[k].y + RiseHeight, RiseSeconds)
      .onComplete([h = engine::Handle<MySteryStoreWindow>(this)] {
        auto* w = h.get();
        if (!w) return;
        GameServices::PlayEffect("openpage");
        SetActive(w->uiMask, false);
        // Set only when the rise ends, so the rewards stay face down during it; Refresh must
        // follow to show them.
        w->Revealed = true;
        w->Refresh();
      });
  return true;
}

void MySteryStoreWindow::Take() {
  // Set before the callback runs, so that anything the callback triggers already finds the payout
  // closed.
  Taken = true;
  if (NoParaAction) NoParaAction();
}

void MySteryStoreWindow::OnConfirm() {
  // The empty test also guards the index below, as SelectIdx is 0 even when there are no rewards.
  if (Taken || CarriageRewardStructs.empty()) return;
  MysteryStore::Pay(CarriageRewardStructs[std::size_t(SelectIdx)]);
  Take();
  CloseWindow();
}

void MySteryStoreWindow::OnWatchAd() {
  // Spares the player an advert that could no longer pay. OnComplete tests Taken again, since the
  // result comes in later.
  if (Taken) return;
  if (auto* bridge = NativeBridge::Instance)
    bridge->TryPlayRewardAd(AdsPage::all_reward, lifetime(), [this](const std::string& r) { OnComplete(r); });
}

void MySteryStoreWindow::OnComplete(const std::string& result) {
  // Any result other than exactly "success" pays nothing and leaves the draw open, so the pick can
  // still be confirmed.
  if (result != "success" || Taken) return;
  // Turns all chests up even if none was picked, so the player sees what is being paid.
  Revealed = true;
  Refresh();
  for (const auto& r : CarriageRewardStructs) MysteryStore::Pay(r);
  OrvMgr::OnEvent("", "", NativeBridge::Adjust("Adjust_allreward_ad_watch"), AdjustType::Count);
  Take();
  // The window stays open for another 0.8 seconds so the rewards can be seen; the button is
  // disabled for that time, until the next opening or hiding enables it again.
  if (auto* b = Confirm.get()) b->interactable = false;
  invoke("CloseWindow", CloseAfterAdvert);
}

void MySteryStoreWindow::WindowShowed() {
  if (auto* bridge = NativeBridge::Instance) bridge->EventShowAdsButton(AdsPage::all_reward);
}

void MySteryStoreWindow::WindowHided() {
  SetActive(SelectedGo, false);
  if (auto* b = Confirm.get()) b->interactable = true;
}

const std::vector<Layout::Entry<MySteryStoreWindow>>& MySteryStoreWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = MySteryStoreWindow;
  // Icon, Number and Selected lie under each chest's Image, so they rise along with it while the
  // chest's button stays put. The three chest blocks match Chests; a larger count would need more
  // rows here.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::btClose, Button, {90, 90}, 8, &To<&W::btClose>},
      {Path::Title, Label, {600, 90}},
      {Path::Chests, Row, {900, 400}, 20, &To<&W::ChestsRoot>},
      {"Panel/Chests/Chest0", Button, {260, 360}},
      {"Panel/Chests/Chest0/Image", Picture, {240, 240}, 8, nullptr, Layout::Loose},
      {"Panel/Chests/Chest0/Image/Icon", Picture, {120, 120}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest0/Image/Number", Label, {220, 60}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest0/Image/Selected", Picture, {240, 240}, 8, nullptr, Layout::Loose | Layout::Hidden},
      {"Panel/Chests/Chest1", Button, {260, 360}},
      {"Panel/Chests/Chest1/Image", Picture, {240, 240}, 8, nullptr, Layout::Loose},
      {"Panel/Chests/Chest1/Image/Icon", Picture, {120, 120}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest1/Image/Number", Label, {220, 60}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest1/Image/Selected", Picture, {240, 240}, 8, nullptr, Layout::Loose | Layout::Hidden},
      {"Panel/Chests/Chest2", Button, {260, 360}},
      {"Panel/Chests/Chest2/Image", Picture, {240, 240}, 8, nullptr, Layout::Loose},
      {"Panel/Chests/Chest2/Image/Icon", Picture, {120, 120}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest2/Image/Number", Label, {220, 60}, 8, nullptr, Layout::Hidden},
      {"Panel/Chests/Chest2/Image/Selected", Picture, {240, 240}, 8, nullptr, Layout::Loose | Layout::Hidden},
      {Path::SelectedGo, Picture, {300, 300}, 8, &To<&W::SelectedGo>, Layout::Loose | Layout::Hidden},
      {Path::uiMask, Node, {1000, 1000}, 8, &To<&W::uiMask>, Layout::Loose | Layout::Hidden},
      {"Panel/Buttons", Row, {900, 140}},
      {Path::Confirm, Button, {300, 120}, 8, &To<&W::Confirm>},
      {Path::WatchAd, Button, {300, 120}, 8, &To<&W::WatchAd>},
  };
  return table;
}

MySteryStoreWindow* MySteryStoreWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::MySteryStoreWindow, {1000, 1000}, Table());
}
