/*
 * Builds the seat panel and the service-time panel, draws them from the building's current state
 * and runs their gold purchases. Each draw and each press makes a fresh purchase object from the
 * stored BuildID, so SetData has to run before a press means anything. A press hides the finger,
 * runs the purchase, and on success redraws the panel, calls Flushed and floats the gain. A
 * refusal stops right after the finger is hidden.
 */
#include "screens/rooms/SeatPanels.h"

#include <cmath>
#include <numbers>

#include "academy/actions/FacilityPurchases.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/economy/DatasManager.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/values/Format.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }

using View::SetActive;
using View::SetText;
}  // namespace

// ---- seats

std::string SeatPanel::SlotPath(int k, bool unlocked) {
  // Must match the node names Create gives the slots: SlotPath(2, true) is
  // "Slots/Slot_2/UnLocked".
  return "Slots/Slot_" + std::to_string(k) + (unlocked ? "/UnLocked" : "/Locked");
}

SeatPanel* SeatPanel::Create(engine::GameObject& parent, std::string_view name, bool pairs) {
  auto* root = WidgetTree::Column(std::string(name), &parent, {968, 260}, 8);
  auto* panel = Layout::Build(*root, Table());
  panel->Pairs = pairs;
  auto* slots = WidgetTree::Row("Slots", root, {968, 80}, 8);
  for (int k = 0; k < Slots; ++k) {
    auto* slot = WidgetTree::Node("Slot_" + std::to_string(k), slots, {80, 80});
    panel->SeatItemsLocked.emplace_back(WidgetTree::Picture("Locked", slot, {80, 80})->gameObject());
    panel->SeatItemsUnLocked.emplace_back(WidgetTree::Picture("UnLocked", slot, {80, 80})->gameObject());
  }
  // The template is kept as a handle and handed to FloatInCome::Show after each successful
  // purchase.
  panel->FloatInComeTemplate = FloatInCome::BuildTemplate(*root);
  View::Bind(panel->AddNewSeatBtn, panel, &SeatPanel::OnAddNewSeat);
  SetActive(panel->taskFinger, false);
  return panel;
}

// Hidden with the panel, so a later showing starts without a finger until the window asks for one
// again.
void SeatPanel::onDisabled() { SetActive(taskFinger, false); }

void SeatPanel::SetData(int buildID) {
  BuildID = buildID;
  SeatPurchase buy(buildID);
  const int n = buy.SeatCount(), s = buy.Seats();
  // A pair counts as two places in the title: 3 seats read as 6 in a dining hall and as 3 in a
  // dormitory.
  SetText(TitleTxt, engine::format(Text("key_11"), std::to_string(Pairs ? 2 * s : s)));
  // With every seat bought the label and the grey state keep their last values; the button that
  // carries them is hidden below.
  if (s < n) {
    const double c = buy.NextPrice().amount;
    SetText(CostNumTxt, Pairs ? engine::format("{0}", c) : Short(c));
    if (auto* b = AddNewSeatBtn.get()) b->SetSpriteUnGray(c <= DatasManager::PlayerGold());
  }
  // A bought seat has both of its pictures active. With 2 seats of 3, slots 0 and 1 show both,
  // slot 2 only Locked, and slot 3 nothing.
  for (int k = 0; k < int(SeatItemsUnLocked.size()); ++k) SetActive(SeatItemsUnLocked[std::size_t(k)], k < s);
  for (int k = 0; k < int(SeatItemsLocked.size()); ++k) SetActive(SeatItemsLocked[std::size_t(k)], k < n);
  SetActive(FinishImg, s >= n);
  SetActive(AddNewSeatBtn, s < n);
}

void SeatPanel::OnAddNewSeat() {
  SetActive(taskFinger, false);
  SeatPurchase buy(BuildID);
  if (RunPurchase(buy) != PurchaseRefusal::None) return;
  if (Changes) Changes->Add(buy.ChangedGroup());
  // Draws the panel even when no Flushed is set; with a window attached, its Refresh then draws it
  // a second time.
  SetData(BuildID);
  if (Flushed) Flushed();
  if (auto* t = FloatInComeTemplate.get()) FloatInCome::Show(*t, *gameObject(), buy.Gain());
}

const std::vector<Layout::Entry<SeatPanel>>& SeatPanel::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using P = SeatPanel;
  // The slot row is not listed here: Create adds it in a loop and keeps its pictures in two
  // vectors indexed by slot.
  static const std::vector<Layout::Entry<P>> table = {
      {Path::TitleTxt, Label, {400, 40}, 8, &To<&P::TitleTxt>},
      {Path::AddNewSeatBtn, Button, {240, 80}, 8, &To<&P::AddNewSeatBtn>},
      {Path::CostNumTxt, Label, {200, 40}, 8, &To<&P::CostNumTxt>},
      {Path::FinishImg, Picture, {120, 60}, 8, &To<&P::FinishImg>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&P::taskFinger>, Layout::Loose},
  };
  return table;
}

// ---- service time

ServerTimePanel* ServerTimePanel::Create(engine::GameObject& parent, std::string_view name) {
  auto* root = WidgetTree::Column(std::string(name), &parent, {968, 300}, 8);
  auto* panel = Layout::Build(*root, Table());
  panel->FloatInComeTemplate = FloatInCome::BuildTemplate(*root);
  View::Bind(panel->LvUpBtn, panel, &ServerTimePanel::LvUpOnClick);
  SetActive(panel->taskFinger, false);
  return panel;
}

// The handle appears only after a purchase, through SetEffHandlePos, and stays until the panel is
// next enabled.
void ServerTimePanel::onEnabled() { SetActive(effHandle, false); }

void ServerTimePanel::onDisabled() { SetActive(taskFinger, false); }

void ServerTimePanel::SetData(int buildID) {
  BuildID = buildID;
  ServiceTimeUpgrade buy(buildID);
  const int v = buy.Level(), m = buy.TopLevel();
  const double c = buy.NextPrice().amount;
  if (auto* p = ProgressImg.get()) {
    // A purchase calls SetData twice in a row, here and through Flushed, so the running tween is
    // ended before a new one writes the same fill.
    engine::Tweens::killTarget(p);
    // Level 3 of 12 fills to 0.25; without the float casts the integer division would give 0. A
    // top level of 0 counts as full and avoids dividing by zero.
    engine::tweenFill(*p, m > 0 ? float(v) / float(m) : 1.0f, 0.2);
  }
  SetText(TimeTxt, engine::format("{0:F1}", buy.ServiceSeconds()));
  SetText(CostNum, engine::format("{0}", c));
  if (auto* b = LvUpBtn.get()) b->SetSpriteUnGray(c <= DatasManager::PlayerGold());
  SetActive(LvUpBtn, v < m);
  SetActive(FinishImg, v >= m);
}

void ServerTimePanel::LvUpOnClick() {
  SetActive(taskFinger, false);
  ServiceTimeUpgrade buy(BuildID);
  if (RunPurchase(buy) != PurchaseRefusal::None) return;
  SetData(BuildID);
  if (Flushed) Flushed();
  // The same fraction as the fill in SetData, with the same full dial for a top level of 0. The
  // handle jumps there at once while the fill takes its 0.2 to arrive.
  const int m = buy.TopLevel();
  SetEffHandlePos(m > 0 ? float(buy.Level()) / float(m) : 1.0f);
  if (auto* t = FloatInComeTemplate.get()) FloatInCome::Show(*t, *gameObject(), buy.Gain());
}

void ServerTimePanel::SetEffHandlePos(float p) {
  auto* handle = effHandle.get();
  if (!handle) return;
  handle->setActive(true);
  // Subtracting from a quarter turn puts 0 at the top and makes growth clockwise: p = 0.25 gives
  // angle 0, so (120, 0) at the right, and p = 0.5 gives (0, -120) at the bottom.
  const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * p;
  if (auto* rt = handle->getComponent<engine::RectTransform>())
    rt->anchoredPosition = {120 * std::cos(angle), 120 * std::sin(angle)};
}

const std::vector<Layout::Entry<ServerTimePanel>>& ServerTimePanel::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using P = ServerTimePanel;
  static const std::vector<Layout::Entry<P>> table = {
      {Path::ProgressImg, Picture, {260, 260}, 8, &To<&P::ProgressImg>},
      {Path::effHandle, Node, {30, 30}, 8, &To<&P::effHandle>, Layout::Loose},
      {Path::TimeTxt, Label, {200, 40}, 8, &To<&P::TimeTxt>},
      {Path::LvUpBtn, Button, {240, 80}, 8, &To<&P::LvUpBtn>},
      {Path::CostNum, Label, {200, 40}, 8, &To<&P::CostNum>},
      {Path::FinishImg, Picture, {120, 60}, 8, &To<&P::FinishImg>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&P::taskFinger>, Layout::Loose},
  };
  return table;
}
