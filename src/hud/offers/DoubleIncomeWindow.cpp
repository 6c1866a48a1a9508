/*
 * Draws the boost stock and the gem box from state kept elsewhere, and hands button presses on to
 * DoubleIncome. Refresh draws the boost part and ends in RefreshData, which draws the gem box and
 * can also run alone after a claim. WindowShowed starts the Redraw routine and WindowHided stops
 * it, with redraw_ as the link between them. Apart from that, ShowFinger and CloseFinger schedule
 * each other by name through invoke, so the pointing finger comes and goes while the stock is
 * empty.
 */
#include "hud/offers/DoubleIncomeWindow.h"

#include "academy/offers/DoubleIncome.h"
#include "bridge/NativeBridge.h"
#include "core/services/GuideServices.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanPlayerInfo.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetActive;
using View::SetFill;
using View::SetText;

namespace {
// The icon's three looks: no boost, boost by adverts, a bought package.
constexpr const char* kIdle = "DoubleIncome_wjh";
constexpr const char* kAds = "DoubleIncome_adsjh";
constexpr const char* kPurchase = "DoubleIncome_purchasejh";
// In seconds. The tip uses kTipGrow twice, to open and to fold, so one run lasts 0.25 + 2 + 0.25 =
// 2.5 seconds.
constexpr double kTipGrow = 0.25, kTipStay = 2;

// Read afresh on each call, never cached; a missing player record counts as an empty stock.
int Stock() {
  auto* p = DatasManager::GetUserData<BeanPlayerInfo>();
  return p ? p->DoubleIncomeTime() : 0;
}
}  // namespace

// MarkPath(2) gives "Panel/GemBox/Marks/Mark2". RefreshData looks up the same "Mark" plus index
// names under Marks, and the rows in Table must agree with both.
std::string DoubleIncomeWindow::MarkPath(int i) {
  std::string path(Path::Marks);
  path.append("/Mark").append(std::to_string(i));
  return path;
}

void DoubleIncomeWindow::onStarted() {
  View::WireClose(Close, *this);
  View::Bind(btDoubleIncome, this, &DoubleIncomeWindow::ClickWatchAds);
  View::Bind(btGetReward, this, &DoubleIncomeWindow::ClickGetReward);
  View::Bind(btShowShop, this, &DoubleIncomeWindow::ClickShowShop);
  // Written once here, since Refresh only shows or hides this label and never rewrites its number.
  SetText(rewardGemNum, std::to_string(DoubleIncome::GemBoxReward()));
  SetActive(skeletonFinger, false);
  SetActive(transTips, false);
  // The first finger is due 60 seconds after the start, not at once; from then on ShowFinger and
  // CloseFinger keep the cycle going themselves.
  invoke("ShowFinger", FingerEverySeconds);
  BaseWindow::onStarted();
}

// Maps the names passed to invoke to methods, so a string here must match its invoke call exactly.
// Passing Window::methodTable() keeps the base window's entries reachable as well.
const engine::MethodTable* DoubleIncomeWindow::methodTable() const {
  static const auto table = engine::MethodTable::of<DoubleIncomeWindow>(
      {{"ShowFinger", &DoubleIncomeWindow::ShowFinger}, {"CloseFinger", &DoubleIncomeWindow::CloseFinger}},
      Window::methodTable());
  return &table;
}

void DoubleIncomeWindow::OnShowSetData(const WindowArgs&) { Refresh(); }

void DoubleIncomeWindow::WindowShowed() {
  if (auto* bridge = NativeBridge::Instance) bridge->EventShowAdsButton(AdsPage::double_income);
  redraw_ = startRoutine(Redraw());
}

void DoubleIncomeWindow::WindowHided() {
  // Redraw has no exit of its own, so without this stop it would go on refreshing a hidden window.
  stopRoutine(redraw_);
  if (Stock() > 0) SetActive(skeletonFinger, false);
}

// Draws before the first wait, so the window is current as soon as it is shown and not a second
// later.
engine::Routine DoubleIncomeWindow::Redraw() {
  while (true) {
    Refresh();
    co_await engine::wait(1);
  }
}

void DoubleIncomeWindow::Refresh() {
  // A negative stock is drawn as zero, so the text, the bar and the look below all work from t >=
  // 0.
  const int t = std::max(Stock(), 0);
  SetText(tDoubleIncomeTime, DoubleIncome::TimeText(t));
  SetFill(imgTimeProgress, DoubleIncome::BarFill(t));
  const double bonus = DatasManager::AdditionOnLineInCome();
  // The package is tested first and wins over any stock: bonus 0.5 with t = 300 gives kPurchase,
  // bonus 0 with t = 300 gives kAds, and both at 0 give kIdle.
  const char* anim = bonus > 0 ? kPurchase : t > 0 ? kAds : kIdle;
  // The sprite is assigned only when the look changes, not on each pass of the one-second redraw.
  // _tempAnim starts empty, so the first pass does set it.
  if (_tempAnim != anim) {
    _tempAnim = anim;
    if (auto* icon = skeletonIcon.get()) icon->sprite = anim;
  }
  if (bonus > 0) {
    // The bonus is a fraction: 0.5 is shown as "+50%".
    SetText(tAddition, engine::format("+{0:N0}%", bonus * 100));
    SetActive(tAdditionTime, false);
  } else {
    // The advert boost's rate stays on display even with an empty stock; only the time label below
    // depends on t.
    SetText(tAddition, "+100%");
    SetText(tAdditionTime, DoubleIncome::TimeText(t));
    SetActive(tAdditionTime, t > 0);
  }
  // A bought package replaces the advert boost.
  if (auto* b = btDoubleIncome.get()) b->interactable = bonus <= 0;
  RefreshData();
}

// As drawn here, state 0 is the gray box, state 1 enables the button and shows the finger, and
// state 2 replaces the gem number with the mark.
void DoubleIncomeWindow::RefreshData() {
  const int state = DoubleIncome::GemBoxState();
  auto* box = btGetReward.get();
  if (auto* back = imgBack.get()) back->material = state == 0 ? "gray" : "";
  SetActive(rewardGemNum, state != 2);
  SetActive(objMark, state == 2);
  SetActive(skeletonFinishFinger, state == 1);
  if (box) box->interactable = state == 1;
  auto* p = DatasManager::GetUserData<BeanPlayerInfo>();
  const int n = p ? p->TotalTodayWatchAdCount() : 0;
  const int shown = DoubleIncome::StepsShown(n);
  // The table starts at one advert, hence n - 1: n = 1 gives 0.1 and n = 5 gives 0.82. The two
  // outer tests keep the index within 0 to 4, whatever the count.
  SetFill(imgRewardProgress, n > 5 ? 1.0f : n <= 0 ? 0.0f : rewardProgressFills[n - 1]);
  if (auto* marks = Marks.get())
    for (int i = 0; i < DoubleIncome::Steps; ++i)
      if (auto* m = marks->find("Mark" + std::to_string(i))) m->setActive(i < shown);
}

void DoubleIncomeWindow::ClickWatchAds() {
  // The callback holds a handle and not a bare this, because the window may be gone by the time
  // the advert has finished.
  DoubleIncome::WatchAdvert([h = engine::Handle<DoubleIncomeWindow>(this)] {
    if (auto* w = h.get()) {
      w->Refresh();
      w->CreateTips();
    }
  });
}

void DoubleIncomeWindow::CreateTips() {
  GameServices::PlayEffect("ui_get_coins");
  auto* tip = transTips.get();
  if (!tip) return;
  engine::Transform& t = tip->transform();
  // A second advert can finish while the tip is still up. Without the kill, the earlier run would
  // go on to fold and hide the new tip.
  engine::Tweens::killTarget(&t);
  tip->setActive(true);
  // Flat in y only, so the tip unfolds vertically at full width.
  t.setLocalScale({1, 0, 1});
  // The closing tween is created only once the opening one completes. Each step looks the tip up
  // through the handle again, as it may be destroyed in between.
  engine::tweenScale(t, engine::Vec3{1, 1, 1}, kTipGrow).onComplete([h = engine::Handle<engine::GameObject>(tip)] {
    if (auto* o = h.get())
      engine::tweenScale(o->transform(), engine::Vec3{1, 0, 1}, kTipGrow).delay(kTipStay).onComplete([h] {
        if (auto* o2 = h.get()) o2->setActive(false);
      });
  });
}

void DoubleIncomeWindow::ClickGetReward() {
  DoubleIncome::ClaimGems();
  // Only the gem box is redrawn at once; the boost part follows with the next pass of Redraw.
  RefreshData();
}

void DoubleIncomeWindow::ClickShowShop() { HudServices::ShowShop(0); }

void DoubleIncomeWindow::ShowFinger() {
  if (fingerStopped_) return;
  if (GuideServices::IsRunGuide()) {
    fingerStopped_ = true;  // not again until the next start
    return;
  }
  // With stock left the finger isn't needed, but the check is scheduled again so that it can
  // appear after the stock has run out.
  if (Stock() > 0) {
    SetActive(skeletonFinger, false);
    invoke("ShowFinger", FingerEverySeconds);
    return;
  }
  SetActive(skeletonFinger, true);
  // Shown for 5 seconds, then hidden for 60, so a full cycle takes 65 seconds.
  invoke("CloseFinger", FingerShownSeconds);
}

void DoubleIncomeWindow::CloseFinger() {
  SetActive(skeletonFinger, false);
  invoke("ShowFinger", FingerEverySeconds);
}

const std::vector<Layout::Entry<DoubleIncomeWindow>>& DoubleIncomeWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = DoubleIncomeWindow;
  // Parents are listed before their children. A row with To names the handle that this file uses
  // for the node; the marks have none, as they are found by name.
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {900, 90}},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::Title, Label, {600, 90}, 8, &To<&W::Title>},
      {"Panel/Boost", Column, {900, 360}},
      {Path::skeletonIcon, Picture, {200, 200}, 8, &To<&W::skeletonIcon>},
      {Path::imgTimeProgress, Picture, {700, 30}, 8, &To<&W::imgTimeProgress>},
      {Path::tDoubleIncomeTime, Label, {300, 60}, 8, &To<&W::tDoubleIncomeTime>},
      {Path::tAddition, Label, {300, 60}, 8, &To<&W::tAddition>},
      {Path::tAdditionTime, Label, {300, 60}, 8, &To<&W::tAdditionTime>},
      {Path::btDoubleIncome, Button, {360, 120}, 8, &To<&W::btDoubleIncome>},
      {Path::skeletonFinger, Node, {100, 100}, 8, &To<&W::skeletonFinger>, Layout::Loose | Layout::Hidden},
      {Path::transTips, Label, {600, 80}, 8, &To<&W::transTips>, Layout::Loose | Layout::Hidden},
      {Path::btShowShop, Button, {300, 100}, 8, &To<&W::btShowShop>},
      {"Panel/GemBox", Column, {900, 360}},
      {Path::imgRewardProgress, Picture, {700, 30}, 8, &To<&W::imgRewardProgress>},
      {Path::Marks, Row, {700, 60}, 8, &To<&W::Marks>},
      {"Panel/GemBox/Marks/Mark0", Picture, {60, 60}},
      {"Panel/GemBox/Marks/Mark1", Picture, {60, 60}},
      {"Panel/GemBox/Marks/Mark2", Picture, {60, 60}},
      {"Panel/GemBox/Marks/Mark3", Picture, {60, 60}},
      {"Panel/GemBox/Marks/Mark4", Picture, {60, 60}},
      {"Panel/GemBox/Marks/Mark5", Picture, {60, 60}},
      {Path::imgBack, Picture, {200, 200}, 8, &To<&W::imgBack>},
      {Path::btGetReward, Button, {200, 100}, 8, &To<&W::btGetReward>},
      {Path::rewardGemNum, Label, {180, 80}, 8, &To<&W::rewardGemNum>},
      {Path::objMark, Picture, {80, 80}, 8, &To<&W::objMark>, Layout::Hidden},
      {Path::skeletonFinishFinger, Node, {100, 100}, 8, &To<&W::skeletonFinishFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}

DoubleIncomeWindow* DoubleIncomeWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::DoubleIncomeWindow, {1000, 1300}, Table());
}
