/*
 * Keeps the skill row of one classroom in step with the chapter's progress and lets the player
 * read about, reveal or buy skills. SetData repaints the slots for a building and stores its id;
 * the tap handlers read that stored id, so it has to run before they are used. Popups lie over the
 * row and are shown or hidden without rebuilding anything. Closing the reveal sends a
 * RefreshBuildSkill notice, which the window answers with its own refresh, and that leads back to
 * SetData. A purchase goes through SpecialSkillAction and repaints in its callback.
 */
#include "screens/training/TrainingRoomSkillGroupWinodwItem.h"

#include <string>

#include "academy/actions/PaidActions.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "engine/kernel/Time.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "screens/training/TrainingRoomData.h"
#include "screens/training/TrainingRoomWindow.h"

namespace {
using namespace TrainingRoom;
using View::SetActive;
using View::SetText;

// Expects the button and its two pictures to exist under the root already, since the lookups are
// used without a null check; Create therefore runs the layout first. The index is the skill number
// counted from 1, not the position in SkillItems.
SkillItem Slot(engine::GameObject& root, std::string_view path, int index) {
  auto* button = root.find(std::string(path));
  SkillItem s;
  s.Index = index;
  s.SkillItemBtn = button->getComponent<ButtonEx>();
  s.Locked = button->find("Locked")->getComponent<engine::Image>();
  s.UnLocked = button->find("UnLocked")->getComponent<engine::Image>();
  return s;
}
}  // namespace

void TrainingRoomSkillGroupWinodwItem::SetData(int buildID) {
  BuildID = buildID;
  const int n = Chapter().GetBuildSkillUnLockNum(BuildID);
  for (std::size_t i = 0; i < SkillItems.size(); ++i) {
    auto& s = SkillItems[i];
    // Positions count from 0 and skills from 1: with n = 2, positions 0 and 1 open, which are
    // skills 1 and 2, and the table lookup below adds 1 to match.
    const bool open = int(i) < n;
    SetActive(s.UnLocked, open);
    if (auto* u = s.UnLocked.get()) u->sprite = Tables().GetFuncBuilderAttributesIcon(BuildID, int(i) + 1);
    if (auto* b = s.SkillItemBtn.get()) b->interactable = open;
  }
  // Skill 5 has its own bought flag and is not part of the count n, so no level opens it here.
  const bool bought = Chapter().GetBuildSpecialSkillUnLock(BuildID);
  const std::string& icon5 = Tables().GetFuncBuilderAttributesIcon(BuildID, 5);
  SetActive(SpecialSkillItem.UnLocked, bought);
  if (auto* u = SpecialSkillItem.UnLocked.get()) u->sprite = icon5;
  // The locked look is a second sprite named after the first: an icon "x" is shown locked as
  // "x_h".
  if (auto* l = SpecialSkillItem.Locked.get()) l->sprite = icon5 + "_h";
  if (auto* b = SpecialSkillItem.SkillItemBtn.get()) b->interactable = bought;
  // Before the purchase the slot's own button is dead and the plug button opens the panel;
  // afterwards the two swap roles. Both lead to AddFinalSkill.
  SetActive(PlugBtn, !bought);
  SetText(tRate, engine::format(Text("key_advancedrate"),
                                DatasManager::FuncBuilderAdvancedAddtion(BuildID, Chapter().GetBuilderLevel(BuildID))));
  SetText(BuyNumTxt, engine::format("{0}", Tables().GetFuncBuilderAttributesUnlockCost(BuildID, 5).second));
  SetActive(BuyBtn, !bought);
}

// Repaints before showing the panel, so that the price is current and the buy button is hidden if
// the skill is already owned.
void TrainingRoomSkillGroupWinodwItem::AddFinalSkill() {
  SetData(BuildID);
  SetActive(SpeicalPanel, true);
}

void TrainingRoomSkillGroupWinodwItem::Reveal(int group, int revealed) {
  if (!revealed) return;
  NewSkillIndex = revealed;
  SetText(NewTitleTxt, Text(Tables().GetFuncBuilderAttributesName(group, NewSkillIndex)));
  SetText(NewDescTxt, Text(Tables().GetFuncBuilderAttributesDescription(group, NewSkillIndex)));
  // Starts the hold that CloseReveal measures; without a new stamp a second reveal could be closed
  // at once.
  RevealShownAt = engine::Time::time();
  SetActive(NewSkillPanel, true);
}

void TrainingRoomSkillGroupWinodwItem::OnSkillClick(int idx) {
  // Skills open in order, so comparing with the count is enough: with 2 unlocked, a tap on 2
  // passes and a tap on 3 does nothing.
  if (idx > Chapter().GetBuildSkillUnLockNum(BuildID)) return;
  const double bonus = Tables().GetFuncBuilderAttributesAdvancedAddtion(BuildID, idx);
  SetText(NormalTitleTxt, Text(Tables().GetFuncBuilderAttributesName(BuildID, idx)));
  SetText(NormalInfoTxt, engine::format(Text("key_119"), "+" + engine::format("{0}", bonus)));
  SetText(NormalRateTxt, engine::format("<color=#934F20>{0}:</color> +{1}%", Text("key_140"), bonus));
  SetActive(NormalPanel, true);
}

void TrainingRoomSkillGroupWinodwItem::CloseNormal() {
  GameServices::PlayEffect("ClickBack");
  SetActive(NormalPanel, false);
}

void TrainingRoomSkillGroupWinodwItem::CloseReveal() {
  // A reveal shown at 10.0 ignores a tap at 11.0, as 1.0 is below 1.2, and closes on one at 11.5.
  if (engine::Time::time() - RevealShownAt < RevealHold) return;
  SetActive(NewSkillPanel, false);
  // The row is not repainted directly; the window listens for this kind while it is shown and
  // refreshes all its items.
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RefreshBuildSkill, BuildID);
}

void TrainingRoomSkillGroupWinodwItem::Buy() {
  // The id is copied so that the callback stays with the classroom that was bought for, even if
  // BuildID has moved on by the time it runs.
  const int build = BuildID;
  const SpecialSkillAction action(build);
  // Asked before Apply and carried into the callback by value, because it decides there whether
  // the unlock sound plays.
  const bool gems = action.InGems();
  action.Apply(WindowSteps(&TrainingRoomWindow::BuildGroups, build, [this, build, gems] {
    if (auto* w = Owner.get()) w->ShowWindow({build});
    if (gems) GameServices::PlayEffect("ui_Unlockspecialitems");
    // Runs whether or not Owner is set, so the row shows the bought skill in either case.
    SetData(build);
  }));
}

// Has to give the same names as the table's slot rows, as Create finds the nodes by it: 3 gives
// "SkillItem_3".
std::string TrainingRoomSkillGroupWinodwItem::SlotPath(int k) { return "SkillItem_" + std::to_string(k); }

TrainingRoomSkillGroupWinodwItem* TrainingRoomSkillGroupWinodwItem::Create(engine::GameObject& root) {
  using I = TrainingRoomSkillGroupWinodwItem;
  auto* item = Layout::Build(root, Table());
  // Pushed in ascending order because SetData takes the element at position i to be skill i + 1.
  for (int k = 1; k <= 4; ++k) item->SkillItems.push_back(Slot(root, SlotPath(k), k));
  item->SpecialSkillItem = Slot(root, Path::SpecialSkillItem, 5);
  View::Bind(item->PlugBtn, item, &I::AddFinalSkill);
  View::Bind(item->SpecialSkillItem.SkillItemBtn, item, &I::AddFinalSkill);
  View::Bind(item->BuyBtn, item, &I::Buy);
  View::Bind(item->NormalClose, item, &I::CloseNormal);
  View::Bind(item->NewClose, item, &I::CloseReveal);
  // The handler captures the skill number by value, so it does not depend on the vector's elements
  // staying where they are.
  for (auto& slot : item->SkillItems)
    View::BindWith(slot.SkillItemBtn, item, [i = slot.Index](I& s) { s.OnSkillClick(i); });
  return item;
}

const std::vector<Layout::Entry<TrainingRoomSkillGroupWinodwItem>>& TrainingRoomSkillGroupWinodwItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TrainingRoomSkillGroupWinodwItem;
  // The slot rows name no member because Slot looks those nodes up by path. Renaming one here
  // means changing SlotPath or the Path constant as well.
  static const std::vector<Layout::Entry<I>> table = {
      {"SkillItem_1", Button, {120, 120}},
      {"SkillItem_1/Locked", Picture, {120, 120}},
      {"SkillItem_1/UnLocked", Picture, {120, 120}},
      {"SkillItem_2", Button, {120, 120}},
      {"SkillItem_2/Locked", Picture, {120, 120}},
      {"SkillItem_2/UnLocked", Picture, {120, 120}},
      {"SkillItem_3", Button, {120, 120}},
      {"SkillItem_3/Locked", Picture, {120, 120}},
      {"SkillItem_3/UnLocked", Picture, {120, 120}},
      {"SkillItem_4", Button, {120, 120}},
      {"SkillItem_4/Locked", Picture, {120, 120}},
      {"SkillItem_4/UnLocked", Picture, {120, 120}},
      {Path::SpecialSkillItem, Button, {120, 120}},
      {"SpecialSkillItem/Locked", Picture, {120, 120}},
      {"SpecialSkillItem/UnLocked", Picture, {120, 120}},
      {Path::PlugBtn, Button, {90, 90}, 8, &To<&I::PlugBtn>},
      // Two lines: the rate wraps beside the plug button.
      {"tRate", Label, {220, 80}, 8, &To<&I::tRate>},
      // The popups over the row.
      {Path::SpeicalPanel, Column, {600, 400}, 8, &To<&I::SpeicalPanel>, Layout::Loose},
      {Path::BuyBtn, Button, {200, 90}, 8, &To<&I::BuyBtn>},
      {"SpeicalPanel/BuyBtn/BuyNumTxt", Label, {120, 40}, 8, &To<&I::BuyNumTxt>},
      {Path::NewSkillPanel, Column, {600, 400}, 8, &To<&I::NewSkillPanel>, Layout::Loose},
      {"NewSkillPanel/Close", Button, {90, 90}, 8, &To<&I::NewClose>},
      {"NewSkillPanel/TitleTxt", Label, {200, 40}, 8, &To<&I::NewTitleTxt>},
      {"NewSkillPanel/DescTxt", Label, {200, 40}, 8, &To<&I::NewDescTxt>},
      {Path::NormalPanel, Column, {600, 400}, 8, &To<&I::NormalPanel>, Layout::Loose},
      {"NormalPanel/Close", Button, {90, 90}, 8, &To<&I::NormalClose>},
      {"NormalPanel/TitleTxt", Label, {200, 40}, 8, &To<&I::NormalTitleTxt>},
      {"NormalPanel/InfoTxt", Label, {200, 40}, 8, &To<&I::NormalInfoTxt>},
      {"NormalPanel/LearningRateNumTxt", Label, {200, 40}, 8, &To<&I::NormalRateTxt>},
  };
  return table;
}
