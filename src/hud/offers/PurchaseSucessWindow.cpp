/*
 * Shows what a purchase brought, from a shop group and, for coin packs, an amount passed as the
 * second argument. OnShowSetData stores both and Refresh turns them into an icon and at most one
 * reward view. WindowShowed then runs the pop-in, whose end switches on the glow that
 * OnShowSetData had hidden.
 */
#include "hud/offers/PurchaseSucessWindow.h"

#include <any>
#include <charconv>

#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/WindowNames.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/tables/DataShop.h"
#include "engine/presentation/Tween.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"
#include "kit/View.h"

using View::SetActive;
using View::SetText;

namespace {
// The coins argument, as its text would parse; 0 when it holds no number.
double ArgDouble(const WindowArgs& args, std::size_t i) {
  // A missing argument counts as 0, so callers may leave the amount out.
  if (i >= args.size()) return 0;
  const std::any& a = args[i];
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches the
  // exact type only. Hence one attempt per type: an int 500 fails the first two and becomes 500.0
  // at the third, while a type not tried here ends as 0.
  if (auto* d = std::any_cast<double>(&a)) return *d;
  if (auto* f = std::any_cast<float>(&a)) return *f;
  if (auto* n = std::any_cast<int>(&a)) return *n;
  if (auto* l = std::any_cast<long long>(&a)) return double(*l);
  if (auto* s = std::any_cast<std::string>(&a)) {
    double v = 0;
    // Reads the number at the start of the text and ignores the rest: "12.5k" gives 12.5. On "abc"
    // the call fails and v keeps its 0.
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}
}  // namespace

std::string PurchaseSucessWindow::IconOf(int group) {
  // Group 103 gives "PurchaseCoin3", group 7 gives "PurchaseIcon7".
  return group >= 100 ? "PurchaseCoin" + std::to_string(group - 100) : "PurchaseIcon" + std::to_string(group);
}

void PurchaseSucessWindow::onStarted() {
  View::Bind(btConfirm, this, &PurchaseSucessWindow::OnConfirm);
  BaseWindow::onStarted();
}

void PurchaseSucessWindow::OnShowSetData(const WindowArgs& args) {
  GameServices::PlayEffect("purchase");
  Group = WindowArgInt(args, 0);
  // Groups below 100 reset the amount, so none is left over from an earlier coin pack.
  Coins = Group >= 100 ? ArgDouble(args, 1) : 0;
  Refresh();
  SetActive(imgIconBack, false);
}

void PurchaseSucessWindow::Refresh() {
  // All three views go off first, because the window is reused and the branches below switch on
  // one at most.
  SetActive(viewRewardCoin, false);
  SetActive(viewRewardGem, false);
  SetActive(viewRewardPackage, false);
  if (auto* icon = imgRewardIcon.get()) icon->sprite = IconOf(Group);
  if (Group >= 100) {
    SetActive(viewRewardCoin, true);
    SetText(tCoinValue, "+" + Utils::BigNumberToString(engine::truncateToInt64(Coins)));
    return;
  }
  const auto* shop = DatasManager::GetUserData<DataShop>();
  const Shop* row = shop ? shop->GetShop(Group) : nullptr;
  // A group with no shop row shows its icon alone.
  if (!row) return;
  if (row->Type != 0) {
    SetActive(viewRewardPackage, true);
    SetText(tPackageName, ResourcesManager::Text(row->NameID));
  } else {
    SetActive(viewRewardGem, true);
    SetText(tGemValue, "+" + engine::format("{0:N0}", row->GemsNum));
  }
}

void PurchaseSucessWindow::WindowShowed() {
  // Undoes the lock that OnConfirm left on the button at the previous closing.
  if (auto* b = btConfirm.get()) b->interactable = true;
  // The pop-in: the panel grows from a line, then the glow comes on behind the icon.
  if (auto* panel = Panel.get()) {
    engine::Transform& t = panel->transform();
    // A pop-in still running from an earlier showing would write the same scale as the new one, so
    // it is stopped first.
    engine::Tweens::killTarget(&t);
    t.setLocalScale({1, 0, 1});
    // The callback holds a handle, not the bare pointer, since the window may be gone when the
    // tween ends.
    engine::tweenScale(t, engine::Vec3{1, 1, 1}, GrowSeconds)
        .onComplete([h = engine::Handle<PurchaseSucessWindow>(this)] {
          if (auto* w = h.get()) SetActive(w->imgIconBack, true);
        });
  }
}

void PurchaseSucessWindow::OnConfirm() {
  // Locked before closing, so further clicks have no effect while the window goes away.
  if (auto* b = btConfirm.get()) b->interactable = false;
  CloseWindow();
}

const std::vector<Layout::Entry<PurchaseSucessWindow>>& PurchaseSucessWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = PurchaseSucessWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {Path::imgIconBack, Node, {300, 300}, 8, &To<&W::imgIconBack>, Layout::Loose},
      {Path::imgRewardIcon, Picture, {240, 240}, 8, &To<&W::imgRewardIcon>},
      {Path::viewRewardCoin, Row, {700, 90}, 8, &To<&W::viewRewardCoin>},
      {Path::tCoinValue, Label, {600, 90}, 8, &To<&W::tCoinValue>},
      {Path::viewRewardGem, Row, {700, 90}, 8, &To<&W::viewRewardGem>},
      {Path::tGemValue, Label, {600, 90}, 8, &To<&W::tGemValue>},
      {Path::viewRewardPackage, Row, {700, 90}, 8, &To<&W::viewRewardPackage>},
      {Path::tPackageName, Label, {600, 90}, 8, &To<&W::tPackageName>},
      {Path::btConfirm, Button, {360, 120}, 8, &To<&W::btConfirm>},
  };
  return table;
}

PurchaseSucessWindow* PurchaseSucessWindow::Build(engine::GameObject& lists) {
  return Layout::BuildWindow(lists, WindowNames::PurchaseSucessWindow, {900, 800}, Table());
}
