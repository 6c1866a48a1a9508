/*
 * Shows the classroom's level card and sells its next level. SetData redraws the card from the
 * tables, the save and the player's honor and gold, so it has to run again whenever one of these
 * changes. OnLvUpClick notes the level and the reveals before the purchase, then leaves the redraw
 * to the window's AfterLevelUp and shows the income gained as a floating label.
 */
#include "screens/training/TrainingRoomInformatWindowItem.h"

#include "academy/actions/PaidActions.h"
#include "data/economy/DatasManager.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"
#include "screens/training/TrainingRoomData.h"
#include "screens/training/TrainingRoomWindow.h"

namespace {
using namespace TrainingRoom;
using View::SetActive;
using View::SetText;
}  // namespace

void TrainingRoomInformatWindowItem::onStarted() {
  SetActive(FinishImg, false);
  SetActive(taskFinger, false);
}

// The finger is dropped with the card, so it doesn't reappear by itself when the card is enabled
// again.
void TrainingRoomInformatWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomInformatWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int max = Tables().BuilderMaxLv(BuildID);
  const int lv = Chapter().GetBuilderLevel(BuildID);
  const double cost = Tables().FuncBuilderLvUpCost(BuildID, lv);
  const double odds = DatasManager::FuncBuilderStudySuccessOdds(BuildID, lv);
  const double income = DatasManager::FuncBuilderStudyCost(BuildID, lv);
  const double need = Tables().FuncBuilderNeedHonor(BuildID, lv);

  // The bar covers the current ten levels: level 37 fills 0.7 and level 40 starts again at 0. At
  // the top level it is set full, as a maximum such as 100 would otherwise show empty. The value
  // is set without notifying, since this is a redraw and not an input.
  if (auto* s = sProgress.get()) s->setValueWithoutNotify(float(lv < max ? lv % 10 : 10) / 10.0f);
  SetText(ProgressTxt, engine::format(Text("key_134"), odds));
  SetText(Desc, Text(Tables().BuilderDesc(BuildID)));
  // With no facility (0) the icon, title and next income keep their previous contents.
  if (int f = CurrentFacility(BuildID)) {
    if (auto* icon = Icon.get()) icon->sprite = Facilities().GetFailityIconName(f);
    SetText(Title, Text(Facilities().GetFacilityName(f)));
    SetText(NextInCome, "+" + Short(Facilities().GetFacilityInComeAdd(f)));
  }
  SetText(LvUpTxt, engine::format("Lv.{0}", lv));
  // The button reads differently when the next level completes a ten, as at levels 9 and 19.
  SetText(LvUpBtnTxt, Text((lv + 1) % 10 == 0 ? "key_12" : "key_10"));
  SetText(XueFei, Short(income));
  SetText(LvUpCostTxt, Short(cost));
  SetText(NeedHonorTxt, engine::format("{0}", need));
  const bool top = lv >= max;
  SetActive(LvUpBtn, !top);
  SetActive(NextInComeGo, !top);
  SetActive(FinishImg, top);
  // The requirement appears only while it is unmet: a need of 50 shows at 49 honor and is gone at
  // 50.
  SetActive(HonorGo, !top && DatasManager::PlayerHonor() < need);
  // This sets just the look of the button, which needs both honor and gold; having exactly the
  // price is enough. The click handler doesn't consult it.
  if (auto* b = LvUpBtn.get())
    b->SetSpriteUnGray(need <= DatasManager::PlayerHonor() && cost <= DatasManager::PlayerGold());
}

void TrainingRoomInformatWindowItem::OnLvUpClick() {
  // The callbacks capture this copy, so they stay with the classroom that was bought for even if
  // SetData has since moved the card to another.
  const int build = BuildID;
  const LevelUpAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  // Taken before Apply, because the purchase changes the level and the gain is measured from the
  // old one.
  const int lv = action.Level(), reveals = action.Reveals();
  action.Apply(WindowSteps(
      &TrainingRoomWindow::BuildGroups, build,
      [this, build, reveals] {
        if (auto* w = Owner.get()) w->AfterLevelUp(build, reveals);
      },
      [this, build, lv] {
        // Income gained per minute: the rise in tuition, times studies per minute, times seats
        // owned. Tuition going from 100 to 120 with a 30 second study and 4 seats gives 20 * 2 * 4
        // = 160.
        const double gain =
            (DatasManager::FuncBuilderStudyCost(build, lv + 1) - DatasManager::FuncBuilderStudyCost(build, lv)) *
            (60.0 / StudySeconds(build)) * Chapter().GetHasSeatNumber(build);
        ShowFloat(FloatInComeTemplate, gameObject(), gain);
      }));
}

TrainingRoomInformatWindowItem* TrainingRoomInformatWindowItem::Create(engine::GameObject& root) {
  auto* item = Layout::Build(root, Table());
  // The table makes sProgress a plain node, so the slider is added here, once Layout::Build has
  // created that node.
  item->sProgress = root.find(std::string(Path::sProgress))->addComponent<engine::Slider>();
  item->FloatInComeTemplate = FloatTemplate(root);
  View::Bind(item->LvUpBtn, item, &TrainingRoomInformatWindowItem::OnLvUpClick);
  WidgetTree::Stack({item->LvUpBtnTxt.get(), item->LvUpCostTxt.get()});
  return item;
}

const std::vector<Layout::Entry<TrainingRoomInformatWindowItem>>& TrainingRoomInformatWindowItem::Table() {
  using enum Layout::Kind;
  using Layout::To;
  using I = TrainingRoomInformatWindowItem;
  // The sProgress entry binds no member; Create finds it through the same Path constant, so the
  // two can't drift apart.
  static const std::vector<Layout::Entry<I>> table = {
      {Path::LvUpBtn, Button, {200, 90}, 8, &To<&I::LvUpBtn>},
      {"LvUpBtn/LvUpCostTxt", Label, {120, 40}, 8, &To<&I::LvUpCostTxt>},
      {"LvUpBtn/LvUpBtnTxt", Label, {120, 40}, 8, &To<&I::LvUpBtnTxt>},
      {Path::InfoBtn, Button, {60, 60}, 8, &To<&I::InfoBtn>},
      {"Icon", Picture, {100, 100}, 8, &To<&I::Icon>},
      {Path::Texts, Column, {400, 400}, 4},
      {"Texts/Title", Label, {400, 40}, 8, &To<&I::Title>},
      // Room for the description to wrap to three lines.
      {"Texts/Desc", Label, {400, 110}, 8, &To<&I::Desc>},
      {"Texts/XueFei", Label, {400, 40}, 8, &To<&I::XueFei>},
      {"Texts/LvUpTxt", Label, {400, 40}, 8, &To<&I::LvUpTxt>},
      {"Texts/ProgressTxt", Label, {400, 40}, 8, &To<&I::ProgressTxt>},
      {Path::sProgress, Node, {300, 20}},
      {"Texts/HonorGo", Node, {300, 40}, 8, &To<&I::HonorGo>},
      {"Texts/HonorGo/NeedHonorTxt", Label, {200, 40}, 8, &To<&I::NeedHonorTxt>},
      {"Texts/NextInComeGo", Node, {300, 40}, 8, &To<&I::NextInComeGo>},
      {"Texts/NextInComeGo/NextInCome", Label, {200, 40}, 8, &To<&I::NextInCome>},
      {"FinishImg", Picture, {100, 100}, 8, &To<&I::FinishImg>},
      {Path::taskFinger, Picture, {80, 80}, 8, &To<&I::taskFinger>, Layout::Loose | Layout::Hidden},
  };
  return table;
}
