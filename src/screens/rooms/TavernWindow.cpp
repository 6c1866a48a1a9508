/*
 * Wires the tavern's facility panel to its window and keeps the bag offer in step with purchases.
 * Build hands the panel the shared BuildGroups list and a callback into Refresh. Refresh passes
 * BuildID to the panel, then draws the expansion from a new TavernExpansion, so the window keeps
 * no purchase state of its own. Hiding the window sends what the list has gathered as BuilderLvUp
 * and empties it.
 */
#include "screens/rooms/TavernWindow.h"

#include "academy/actions/FacilityPurchases.h"
#include "core/texts/ResourcesManager.h"
#include "core/windows/WindowNames.h"
#include "data/buildings/DataBuilder.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"
#include "kit/View.h"

namespace {
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
using View::SetActive;
using View::SetText;
}  // namespace

TavernWindow* TavernWindow::Build(engine::GameObject& lists) {
  auto* w = Layout::BuildWindow(lists, WindowNames::TavernWindow, {1000, 1500}, Table());
  auto* panel = w->gameObject()->find("Panel");
  w->TavernInfo = FacilityPanel::Create(*panel, "TavernInfo", FacilityPanelKind::Tavern);
  w->TavernInfo->Changes = &BuildGroups;
  // The callback holds a handle, not the raw pointer, so a flush that comes after the window is
  // gone does nothing.
  w->TavernInfo->Flushed = [h = engine::Handle<TavernWindow>(w)] {
    if (auto* t = h.get()) t->Refresh();
  };
  return w;
}

void TavernWindow::onStarted() {
  View::WireClose(Close, *this, "ClickBar");
  View::Bind(ExpandBtn, this, &TavernWindow::OnExpandBag);
  SetText(ExpandInfo0, Text("key_160"));
  SetText(ExpandInfo1, Text("key_161"));
  SetText(ExpandInfo2, Text("key_162"));
  BuildingWindow::onStarted();
}

void TavernWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  Refresh();
}

// Exactly one of the three info texts shows: ExpandInfo0 while counters are still closed,
// ExpandInfo1 with the offer, ExpandInfo2 once expanded. ExpandInfo1 lies under ExpandGo, so both
// must be active for it to be seen.
void TavernWindow::Refresh() {
  if (auto* p = TavernInfo.get()) p->SetData(BuildID);
  TavernExpansion expansion(BuildID);
  const bool expanded = expansion.Expanded();
  const bool full = UnlockedFacilities(BuildID) >= FacilityLevelUp::TavernBagSize;
  SetText(TitleTxt, Text(Tables().BuilderName(BuildID)));
  const auto price = expansion.ExpandPrice();
  SetText(ExpandNumTxt, price ? engine::format("{0}", price->amount) : "");
  SetActive(ExpandInfo0, !expanded && !full);
  SetActive(ExpandGo, !expanded && full);
  SetActive(ExpandInfo1, !expanded && full);
  SetActive(ExpandInfo2, expanded);
  // Only the sprite is greyed here, so a tap can still reach OnExpandBag, where RunPurchase
  // decides.
  if (auto* b = ExpandBtn.get()) b->SetSpriteUnGray(expansion.Validate() == PurchaseRefusal::None);
}

bool TavernWindow::RefreshesOn(ChangeNotifys kind) const {
  return kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::HonorChange || kind == ChangeNotifys::GemsChange;
}

// A refusal returns before the redraw and leaves the window as it was.
void TavernWindow::OnExpandBag() {
  TavernExpansion expansion(BuildID);
  if (RunPurchase(expansion) != PurchaseRefusal::None) return;
  Refresh();
}

void TavernWindow::OnBeforeHide(const WindowArgs&) { BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp); }

const std::vector<Layout::Entry<TavernWindow>>& TavernWindow::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using W = TavernWindow;
  static const std::vector<Layout::Entry<W>> table = {
      {"Panel/Header", Row, {968, 90}},
      {Path::TitleTxt, Label, {500, 90}, 8, &To<&W::TitleTxt>},
      {Path::Close, Button, {90, 90}, 8, &To<&W::Close>},
      {Path::ExpandInfo0, Label, {800, 40}, 8, &To<&W::ExpandInfo0>},
      {Path::ExpandInfo2, Label, {800, 40}, 8, &To<&W::ExpandInfo2>},
      {Path::ExpandGo, Row, {968, 100}, 8, &To<&W::ExpandGo>},
      {Path::ExpandInfo1, Label, {600, 40}, 8, &To<&W::ExpandInfo1>},
      {Path::ExpandBtn, Button, {240, 80}, 8, &To<&W::ExpandBtn>},
      {Path::ExpandNumTxt, Label, {200, 40}, 8, &To<&W::ExpandNumTxt>},
  };
  return table;
}
