#include "screens/training/TrainingRoomWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "academy/actions/PaidActions.h"
#include "academy/build/BuildMgr.h"
#include "academy/rooms/RoomBase.h"
#include "academy/scene/AcademyServices.h"
#include "academy/staff/TeacherMgr.h"
#include "bridge/OrvMgr.h"
#include "core/services/HudServices.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "core/windows/TipsShow.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataFacility.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Time.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataFacility& Facilities() { return *DatasManager::GetUserData<DataFacility>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }

std::string Text(std::string_view key) { return ResourcesManager::Text(key); }
std::string Short(double v) { return Utils::BigNumberToString(engine::truncateToInt64(v)); }

using View::SetActive;
using View::SetText;

// Study time of the classroom now, in seconds.
double StudySeconds(int build) { return Tables().FuncBuilderUsingTime(build, Chapter().GetLearnTimeLv(build)); }

void ShowFloat(const engine::Handle<FloatInCome>& templ, engine::GameObject* item, double gain) {
  if (auto* t = templ.get(); t && item) FloatInCome::Show(*t, *item, gain);
}

}  // namespace

// ---- level card

void TrainingRoomInformatWindowItem::onStarted() {
  SetActive(FinishImg, false);
  SetActive(taskFinger, false);
}

void TrainingRoomInformatWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomInformatWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int max = Tables().BuilderMaxLv(BuildID);
  const int lv = Chapter().GetBuilderLevel(BuildID);
  const double cost = Tables().FuncBuilderLvUpCost(BuildID, lv);
  const double odds = DatasManager::FuncBuilderStudySuccessOdds(BuildID, lv);
  const double income = DatasManager::FuncBuilderStudyCost(BuildID, lv);
  const double need = Tables().FuncBuilderNeedHonor(BuildID, lv);

  if (auto* s = sProgress.get()) s->setValueWithoutNotify(float(lv < max ? lv % 10 : 10) / 10.0f);
  SetText(ProgressTxt, engine::format(Text("key_134"), odds));
  SetText(Desc, Text(Tables().BuilderDesc(BuildID)));
  if (int f = CurrentFacility(BuildID)) {
    if (auto* icon = Icon.get()) icon->sprite = Facilities().GetFailityIconName(f);
    SetText(Title, Text(Facilities().GetFacilityName(f)));
    SetText(NextInCome, "+" + Short(Facilities().GetFacilityInComeAdd(f)));
  }
  SetText(LvUpTxt, engine::format("Lv.{0}", lv));
  SetText(LvUpBtnTxt, Text((lv + 1) % 10 == 0 ? "key_12" : "key_10"));
  SetText(XueFei, Short(income));
  SetText(LvUpCostTxt, Short(cost));
  SetText(NeedHonorTxt, engine::format("{0}", need));
  const bool top = lv >= max;
  SetActive(LvUpBtn, !top);
  SetActive(NextInComeGo, !top);
  SetActive(FinishImg, top);
  SetActive(HonorGo, !top && DatasManager::PlayerHonor() < need);
  if (auto* b = LvUpBtn.get())
    b->SetSpriteUnGray(need <= DatasManager::PlayerHonor() && cost <= DatasManager::PlayerGold());
}

void TrainingRoomInformatWindowItem::OnLvUpClick() {
  const int build = BuildID;
  const LevelUpAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  const int lv = action.Level(), reveals = action.Reveals();
  action.Apply(WindowSteps(
      &TrainingRoomWindow::BuildGroups, build,
      [this, build, reveals] {
        if (auto* w = Owner.get()) w->AfterLevelUp(build, reveals);
      },
      [this, build, lv] {
        const double gain =
            (DatasManager::FuncBuilderStudyCost(build, lv + 1) - DatasManager::FuncBuilderStudyCost(build, lv)) *
            (60.0 / StudySeconds(build)) * Chapter().GetHasSeatNumber(build);
        ShowFloat(FloatInComeTemplate, gameObject(), gain);
      }));
}

// ---- seat row

void TrainingRoomSeatWindowItem::onStarted() {
  SetActive(FinishImg, false);
  SetActive(taskFinger, false);
}

void TrainingRoomSeatWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomSeatWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int max = Tables().FuncBuilderSeatNumber(BuildID);
  const int n = Chapter().GetHasSeatNumber(BuildID);
  const double cost = n < max ? Tables().FuncBuilderSeatCost(BuildID, n + 1) : 0;
  SetText(Title, engine::format(Text("key_11"), std::to_string(n)));
  SetText(CostNumTxt, Short(cost));
  for (std::size_t i = 0; i < SeatItemsUnLocked.size(); ++i) SetActive(SeatItemsUnLocked[i], int(i) < n);
  for (std::size_t i = 0; i < SeatItemsLocked.size(); ++i) SetActive(SeatItemsLocked[i], int(i) < max);
  SetActive(FinishImg, n >= max);
  SetActive(AddNewSeatBtn, n < max);
  if (auto* b = AddNewSeatBtn.get()) b->SetSpriteUnGray(cost <= DatasManager::PlayerGold());
}

void TrainingRoomSeatWindowItem::OnAddNewSeat() {
  const int build = BuildID;
  const AddSeatAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  const int lv = Chapter().GetBuilderLevel(build);
  action.Apply(WindowSteps(
      &TrainingRoomWindow::BuildGroups, build,
      [this] {
        if (auto* w = Owner.get()) w->Refresh();
      },
      [this, build, lv] {
        ShowFloat(FloatInComeTemplate, gameObject(),
                  DatasManager::FuncBuilderStudyCost(build, lv) * 60.0 / StudySeconds(build));
      }));
}

// ---- service-time dial

void TrainingRoomServerTimeWindowItem::onStarted() { SetActive(taskFinger, false); }

void TrainingRoomServerTimeWindowItem::onDisabled() { SetActive(taskFinger, false); }

void TrainingRoomServerTimeWindowItem::SetData(int buildID) {
  BuildID = buildID;
  const int tl = Chapter().GetLearnTimeLv(BuildID);
  const int max = Tables().FuncBuilderUsingTimeMaxLv(BuildID, tl);
  const double cost = Tables().FuncBuilderUsingTimeCost(BuildID, tl);
  const double sp = Chapter().GetTeacherSpeedUp(BuildID);
  const double t = Tables().FuncBuilderUsingTime(BuildID, tl);
  if (auto* p = ProgressImg.get(); p && max > 0) p->setFillAmount(float(tl) / float(max));
  SetText(TimeTxt, engine::format("{0:F1}", t - sp / 100 * t));
  SetText(CostNum, Short(cost));
  if (auto* b = LvUpBtn.get()) b->SetSpriteUnGray(cost <= DatasManager::PlayerGold());
  SetActive(LvUpBtn, tl < max);
  SetActive(FinishImg, tl >= max);
}

void TrainingRoomServerTimeWindowItem::LvUpOnClick() {
  const int build = BuildID;
  const ServiceTimeAction action(build);
  if (!action.AtTop()) SetActive(taskFinger, false);
  const int tl = action.Level();
  // Not a change the academy hears of on close.
  action.Apply(WindowSteps(
      nullptr, build,
      [this] {
        if (auto* w = Owner.get()) w->Refresh();
      },
      [this, build, tl] {
        const double income = DatasManager::FuncBuilderStudyCost(build, Chapter().GetBuilderLevel(build));
        const double gain =
            (60.0 / Tables().FuncBuilderUsingTime(build, tl + 1) - 60.0 / Tables().FuncBuilderUsingTime(build, tl)) *
            income * Chapter().GetHasSeatNumber(build);
        ShowFloat(FloatInComeTemplate, gameObject(), gain);
      }));
}

// ---- skill row

void TrainingRoomSkillGroupWinodwItem::SetData(int buildID) {
  BuildID = buildID;
  const int n = Chapter().GetBuildSkillUnLockNum(BuildID);
  for (std::size_t i = 0; i < SkillItems.size(); ++i) {
    auto& s = SkillItems[i];
    const bool open = int(i) < n;
    SetActive(s.UnLocked, open);
    if (auto* u = s.UnLocked.get()) u->sprite = Tables().GetFuncBuilderAttributesIcon(BuildID, int(i) + 1);
    if (auto* b = s.SkillItemBtn.get()) b->interactable = open;
  }
  const bool bought = Chapter().GetBuildSpecialSkillUnLock(BuildID);
  const std::string& icon5 = Tables().GetFuncBuilderAttributesIcon(BuildID, 5);
  SetActive(SpecialSkillItem.UnLocked, bought);
  if (auto* u = SpecialSkillItem.UnLocked.get()) u->sprite = icon5;
  if (auto* l = SpecialSkillItem.Locked.get()) l->sprite = icon5 + "_h";
  if (auto* b = SpecialSkillItem.SkillItemBtn.get()) b->interactable = bought;
  SetActive(PlugBtn, !bought);
  SetText(tRate, engine::format(Text("key_advancedrate"),
                                DatasManager::FuncBuilderAdvancedAddtion(BuildID, Chapter().GetBuilderLevel(BuildID))));
  SetText(BuyNumTxt, engine::format("{0}", Tables().GetFuncBuilderAttributesUnlockCost(BuildID, 5).second));
  SetActive(BuyBtn, !bought);
}

void TrainingRoomSkillGroupWinodwItem::AddFinalSkill() {
  SetData(BuildID);
  SetActive(SpeicalPanel, true);
}

void TrainingRoomSkillGroupWinodwItem::Reveal(int group, int revealed) {
  if (!revealed) return;
  NewSkillIndex = revealed;
  SetText(NewTitleTxt, Text(Tables().GetFuncBuilderAttributesName(group, NewSkillIndex)));
  SetText(NewDescTxt, Text(Tables().GetFuncBuilderAttributesDescription(group, NewSkillIndex)));
  RevealShownAt = engine::Time::time();
  SetActive(NewSkillPanel, true);
}

void TrainingRoomSkillGroupWinodwItem::OnSkillClick(int idx) {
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
  if (engine::Time::time() - RevealShownAt < RevealHold) return;
  SetActive(NewSkillPanel, false);
  ChangeNotify::OnDataModifyHandle(ChangeNotifys::RefreshBuildSkill, BuildID);
}

void TrainingRoomSkillGroupWinodwItem::Buy() {
  const int build = BuildID;
  const SpecialSkillAction action(build);
  const bool gems = action.InGems();
  action.Apply(WindowSteps(&TrainingRoomWindow::BuildGroups, build, [this, build, gems] {
    if (auto* w = Owner.get()) w->ShowWindow({build});
    if (gems) GameServices::PlayEffect("ui_Unlockspecialitems");
    SetData(build);
  }));
}

// ---- teacher tab

int TeacherInfoItemCtr::GetUnlockLv(const std::vector<Teacher>& rows) const {
  for (const auto& r : rows) {
    const double v = index == 0 ? r.InCome : index == 1 ? r.SuccessOdd : double(r.TrainingSpeedUp);
    if (v > 0) return r.Level;
  }
  return 0;
}

void TeacherInfoItemCtr::SetData(int lv, const std::vector<Teacher>& rows) {
  auto value = [&](int k) -> long long {
    if (k < 0 || k >= int(rows.size())) return 0;
    const auto& r = rows[std::size_t(k)];
    return engine::truncateToInt64(index == 0 ? r.InCome : index == 1 ? r.SuccessOdd : double(r.TrainingSpeedUp));
  };
  const int u = GetUnlockLv(rows);
  const int top = int(rows.size()) - 1;
  if (lv < u) {
    SetText(tCurrValue, engine::format("+{0}%", value(u)));
    if (auto* t = tCurrValue.get()) t->color = engine::Color{0.384f, 0.384f, 0.384f, 1};
    SetActive(imgUnlockBack, true);
    SetText(tUnlockLv, engine::format("Lv.{0} {1}", u, Text("key_128")));
    SetActive(tNextValue, false);
  } else {
    SetText(tCurrValue, engine::format("+{0}%", value(lv)));
    if (auto* t = tCurrValue.get()) t->color = engine::Color{1, 1, 1, 1};
    SetText(tNextValue, engine::format("+{0}%", lv < top ? value(lv + 1) : 0));
    SetActive(tNextValue, lv < top);
    SetActive(imgUnlockBack, false);
  }
}

void TeacherInfoCtr::SetData(int buildGroup) {
  _buildGroup = buildGroup;
  _teacherGroup = Teachers().GetTheachersGroupOnBuildId(Tables().FuncBuildType(buildGroup));
  Refresh();
}

void TeacherInfoCtr::Refresh() {
  if (_teacherGroup <= 0) return;
  const auto rows = Teachers().GetTheachers(_teacherGroup);
  const int lv = Chapter().GetTeacherLevel(_teacherGroup);
  const double cost = Teachers().GetLvUpCost(_teacherGroup, lv).second;
  const bool top = lv >= int(rows.size()) - 1;
  SetActive(btUpgrade, !top);
  SetActive(imgFinish, top);
  if (auto* p = imgPic.get()) p->sprite = Teachers().GetTeacherIcon(_teacherGroup);
  if (auto* p = imgType.get()) p->sprite = "teachertype_" + std::to_string(Teachers().GetTeacherType(_teacherGroup));
  SetText(tTeacherName, Text(Teachers().GetTeacherName(_teacherGroup)));
  SetText(tTeacherLv, engine::format("Lv.{0}", lv));
  SetText(tUpgradeCost, engine::format("{0:F0}", cost));
  SetText(tUpgradeInfo, Text(cost <= 0 ? "key_free" : lv <= 0 ? "key_128" : "key_10"));
  for (auto& item : teacherInfoItemCtrs)
    if (auto* i = item.get()) i->SetData(lv, rows);
}

void TeacherInfoCtr::Upgrade() {
  ClassTeacherAction(_buildGroup).Apply(WindowSteps(nullptr, _buildGroup, [this] {
    if (auto* w = Owner.get()) w->Refresh();
  }));
}

// ---- details popup

TrainingRoomDetailsItem* TrainingRoomDetailsItem::Create(engine::GameObject& parent, int index) {
  using namespace WidgetTree;
  auto* obj = Row("TrainingRoomDetailsItem_" + std::to_string(index), &parent, {900, 100}, 4);
  auto* item = obj->addComponent<TrainingRoomDetailsItem>();
  item->Icon = Picture("Icon", obj, {80, 80});
  item->IconMark = Picture("IconMark", obj, {30, 30})->gameObject();
  item->TitleTxt = Label("TitleTxt", obj, {160, 40});
  item->LevelTxt = Label("LevelTxt", obj, {100, 40});
  auto value = [&](const char* holder, const char* text, engine::Handle<engine::GameObject>& h,
                   engine::Handle<engine::Text>& t) {
    h = Node(holder, obj, {100, 40});
    t = Label(text, h.get(), {100, 40});
  };
  value("TuitionObj", "TuitionTxt", item->TuitionObj, item->TuitionTxt);
  value("DifficultyObj", "DifficultyTxt", item->DifficultyObj, item->DifficultyTxt);
  value("AdvancedObj", "AdvancedTxt", item->AdvancedObj, item->AdvancedTxt);
  value("GloryObj", "GloryTxt", item->GloryObj, item->GloryTxt);
  item->objLock = Picture("objLock", obj, {20, 40})->gameObject();
  return item;
}

void TrainingRoomDetailsItem::SetData(int build, int facility, bool showArrow) {
  BuildID = build;
  FacilityGroup = facility;
  const auto& f = Facilities();
  const int unlockLv = f.GetFacilityUnlockLv(facility);
  SetText(LevelTxt, engine::format("Lv.{0}", unlockLv));
  if (auto* i = Icon.get()) i->sprite = f.GetFailityIconName(facility);
  SetText(TitleTxt, Text(f.GetFacilityName(facility)));
  const double tuition = f.GetFacilityInComeAdd(facility), difficulty = f.GetFacilityStudyDifficulty(facility),
               advanced = f.GetFacilityAdvancedAddtion(facility), glory = f.GetFacilityHonorAdd(facility);
  SetText(TuitionTxt, engine::format("+{0}", tuition));
  SetText(DifficultyTxt, engine::format("<color=red>+{0}</color>", difficulty));
  SetText(AdvancedTxt, engine::format("+{0}%", advanced));
  SetText(GloryTxt, engine::format("+{0}", glory));
  SetActive(TuitionObj, tuition > 0);
  SetActive(DifficultyObj, difficulty > 0);
  SetActive(AdvancedObj, advanced > 0);
  SetActive(GloryObj, glory > 0);
  SetActive(objLock, showArrow);
  SetActive(IconMark, Chapter().GetBuilderLevel(build) < unlockLv);
}

void TrainingRoomWindow::ShowRoomDetails() {
  const int lv = Chapter().GetBuilderLevel(BuildID);
  const double income = DatasManager::FuncBuilderStudyCost(BuildID, lv);
  const double odds = DatasManager::FuncBuilderStudySuccessOdds(BuildID, lv);
  const double adv = DatasManager::FuncBuilderAdvancedAddtion(BuildID, lv);
  const int seats = Chapter().GetHasSeatNumber(BuildID);
  const int tl = Chapter().GetLearnTimeLv(BuildID);
  // Glory earned: 5 per ten levels, 10 per seat, 5 per service-time level that granted honor.
  int earned = (lv / 10) * 5 + seats * 10;
  for (int i = 1; i <= tl; ++i)
    if (Tables().FuncBuilderUsingTimeHonorAward(BuildID, i) > 0) earned += 5;
  const int possible = int(Tables().GetFunBuilderSeats(BuildID).size()) * 10 + 70;
  SetText(DetailsTuitionTxt, engine::format("{0:N0}", std::floor(income)));
  SetText(DetailsDifficultyTxt, engine::format("{0}", 100 - odds));
  SetText(DetailsAdvancedTxt, engine::format("+{0}%", adv));
  SetText(DetailsGloryTxt, engine::format("{0}/{1}", earned, possible));
  ShowTrainingRoomDetails();
  SetActive(RoomDetails, true);
}

void TrainingRoomWindow::ShowTrainingRoomDetails() {
  auto* content = DetailsItemContent.get();
  if (!content) return;
  TrainingRoomDetailsItems.clear();
  const auto ids = Tables().BuilderHasFacility(BuildID).value_or(std::vector<int>{});
  int row = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!Facilities().GetFacilityShowInList(ids[i])) continue;
    auto* obj = content->child(row);
    auto* item = obj ? obj->getComponent<TrainingRoomDetailsItem>() : TrainingRoomDetailsItem::Create(*content, row);
    item->gameObject()->setActive(true);
    item->SetData(BuildID, ids[i], i + 1 < ids.size());
    TrainingRoomDetailsItems.emplace_back(item);
    ++row;
  }
}

void TrainingRoomWindow::OnRoomDetailsClose() {
  SetActive(RoomDetails, false);
  if (auto* content = DetailsItemContent.get())
    for (int i = 0; i < content->childCount(); ++i) content->child(i)->setActive(false);
}

// ---- window

void TrainingRoomWindow::onStarted() {
  View::WireClose(Close, *this, "ClickClose");
  if (auto* b = LeftRoomBtn.get()) b->onClick.addListener([this] { OnLeftRightClick(0); });
  if (auto* b = RightRoomBtn.get()) b->onClick.addListener([this] { OnLeftRightClick(1); });
  for (auto* b : {DetailsClose.get(), DetailsBgClose.get()})
    if (b) b->onClick.addListener([this] { OnRoomDetailsClose(); });
  SetActive(RoomDetails, false);
  if (auto* s = SkillGroupItem.get()) {
    SetActive(s->NewSkillPanel, false);
    SetActive(s->SpeicalPanel, false);
    SetActive(s->NormalPanel, false);
  }
  BuildingWindow::onStarted();
  if (auto* t = toggleRoom.get())
    t->onValueChanged.addListener([this](bool on) {
      if (!on) return;
      SetActive(viewRoom, true);
      SetActive(viewTeacher, false);
    });
  if (auto* t = toggleTeacher.get()) t->onValueChanged.addListener([this](bool on) { OnToggleChanged(1, on); });
  SetActive(viewRoom, true);
  SetActive(viewTeacher, false);
}

void TrainingRoomWindow::OnToggleChanged(int index, bool isOn) {
  if (!isOn) return;
  if (index == 1) {
    GuideServices::SendEvent("Click");
    SetActive(viewRoom, false);
    SetActive(viewTeacher, true);
  } else {
    SetActive(viewRoom, true);
    SetActive(viewTeacher, false);
  }
}

void TrainingRoomWindow::OnShowSetData(const WindowArgs& args) {
  TeacherMgr::TeacherGroups.clear();
  ToggleIdx = 0;
  _taskTargetIndex = 0;
  BuildID = WindowArgInt(args, 0, BuildID);
  _taskType = WindowArgInt(args, 1, _taskType);
  // A main task's go-to passes its target row third; only an opening without a task names the tab there.
  if (_taskType > 0)
    _taskTargetIndex = WindowArgInt(args, 2, 0);
  else
    ToggleIdx = WindowArgInt(args, 2, 0);
  if (ToggleIdx == 1) {
    if (auto* t = toggleRoom.get()) t->SetToggleOnOff(false);
    if (auto* t = toggleTeacher.get()) t->SetToggleOnOff(true);
  } else {
    if (auto* t = toggleRoom.get()) t->SetToggleOnOff(true);
    if (auto* t = toggleTeacher.get()) t->SetToggleOnOff(false);
  }
  Refresh();
  if (TrainingRoom.empty())
    for (const auto& b : Tables().GetAllBuilder())
      if (b.BuildType == int(BuildType::ClassRoom)) TrainingRoom.push_back(b.Group);
  RefreshTaskFinger();
}

void TrainingRoomWindow::Refresh() {
  SetText(WindowTitle, Text(Tables().BuilderName(BuildID)));
  if (auto* t = teacherInfoCtr.get()) t->SetData(BuildID);
  if (auto* i = InformatItem.get()) i->SetData(BuildID);
  if (auto* s = SeatItem.get()) s->SetData(BuildID);
  if (auto* t = ServerTimeItem.get()) t->SetData(BuildID);
  if (auto* s = SkillGroupItem.get()) s->SetData(BuildID);
}

void TrainingRoomWindow::RefreshTaskFinger() {
  std::vector<engine::Handle<engine::GameObject>> fingers;
  fingers.push_back(InformatItem ? InformatItem->taskFinger : engine::Handle<engine::GameObject>());
  fingers.push_back(SeatItem ? SeatItem->taskFinger : engine::Handle<engine::GameObject>());
  fingers.push_back(ServerTimeItem ? ServerTimeItem->taskFinger : engine::Handle<engine::GameObject>());
  if (_taskType <= 0)
    TaskFinger::HideAll(fingers);
  else if (_taskType <= 3)
    TaskFinger::ShowRow(fingers, _taskType);
}

void TrainingRoomWindow::OnLeftRightClick(int btnIdx) {
  _taskType = 0;
  RefreshTaskFinger();
  auto it = std::find(TrainingRoom.begin(), TrainingRoom.end(), BuildID);
  if (it == TrainingRoom.end()) return;
  const int i = int(it - TrainingRoom.begin());
  const int target =
      TrainingRoom[std::size_t(btnIdx == 0 ? std::max(i - 1, 0) : std::min(i + 1, int(TrainingRoom.size()) - 1))];
  if (!Chapter().GetBuilderHasBuilded(target)) return;
  BuildID = target;
  Refresh();
  if (BuildMgr::Instance)
    if (auto* room = BuildMgr::Instance->GetBuild(BuildID)) room->SetCamLook(10, {});
}

void TrainingRoomWindow::AfterLevelUp(int build, int revealed) {
  if (auto* s = SkillGroupItem.get()) s->Reveal(build, revealed);
  Refresh();
}

// The reveal's close asks the skill row to show the new skill.
void TrainingRoomWindow::ListenWhileShown(const engine::Lifetime& shown) {
  ChangeNotify::DataModifyHandleByInteger().connect(
      shown, [h = engine::Handle<TrainingRoomWindow>(this)](ChangeNotifys kind, int) {
        if (auto* w = h.get(); w && kind == ChangeNotifys::RefreshBuildSkill) w->Refresh();
      });
}

void TrainingRoomWindow::OnBeforeHide(const WindowArgs&) {
  if (!BuildGroups.SendAndClear(ChangeNotifys::BuilderLvUp) && !TeacherMgr::TeacherGroups.empty())
    ChangeNotify::OnDataModifyHandle(ChangeNotifys::TeacherUnlock, std::vector<int>(TeacherMgr::TeacherGroups));
  _taskType = 0;
  _taskTargetIndex = 0;
}

// ---- widget tree

namespace {

using namespace WidgetTree;

// Out of the layout: fingers and floating labels sit over their item.
engine::GameObject* Loose(engine::GameObject* obj) {
  obj->addComponent<engine::LayoutElement>()->ignoreLayout = true;
  return obj;
}

engine::GameObject* Finger(engine::GameObject* item) {
  auto* f = Loose(Picture("taskFinger", item, {80, 80})->gameObject());
  f->setActive(false);
  return f;
}

using View::Bind;

FloatInCome* FloatTemplate(engine::GameObject* item) {
  auto* f = FloatInCome::BuildTemplate(*item);
  Loose(f->gameObject());
  return f;
}

}  // namespace

TrainingRoomWindow* TrainingRoomWindow::Build(engine::GameObject& lists) {
  auto* root = WindowRoot("TrainingRoomWindow", lists, {1000, 1760});
  auto* panel = root->find("Panel");

  auto* header = Row("Header", panel, {968, 90});
  auto* close = Button("Close", header, {90, 90});
  auto* left = Button("LeftRoomBtn", header, {90, 90});
  auto* right = Button("RightRoomBtn", header, {90, 90});
  auto* title = Label("WindowTitle", header, {500, 90});

  auto* tabs = Row("Tabs", panel, {968, 90});
  auto toggle = [&](const char* name) {
    auto* b = Button(name, tabs, {300, 90});
    auto* t = b->gameObject()->addComponent<MyToggle>();
    t->Background = Picture("Background", b->gameObject(), {300, 90})->gameObject();
    t->Checkmark = Picture("Checkmark", b->gameObject(), {300, 90})->gameObject();
    return t;
  };
  auto* toggleRoom = toggle("toggleRoom");
  auto* toggleTeacher = toggle("toggleTeacher");

  // Room tab.
  auto* viewRoom = Column("viewRoom", panel, {968, 1500}, 12);

  auto* infoObj = Row("InformatItem", viewRoom, {968, 400});
  auto* info = infoObj->addComponent<TrainingRoomInformatWindowItem>();
  info->LvUpBtn = Button("LvUpBtn", infoObj, {200, 90});
  info->LvUpCostTxt = Label("LvUpCostTxt", info->LvUpBtn->gameObject(), {120, 40});
  info->LvUpBtnTxt = Label("LvUpBtnTxt", info->LvUpBtn->gameObject(), {120, 40});
  auto* infoBtn = Button("InfoBtn", infoObj, {60, 60});
  info->Icon = Picture("Icon", infoObj, {100, 100});
  auto* texts = Column("Texts", infoObj, {400, 400}, 4);
  info->Title = Label("Title", texts);
  info->Desc = Label("Desc", texts);
  info->XueFei = Label("XueFei", texts);
  info->LvUpTxt = Label("LvUpTxt", texts);
  info->ProgressTxt = Label("ProgressTxt", texts);
  info->sProgress = Node("sProgress", texts, {300, 20})->addComponent<engine::Slider>();
  info->HonorGo = Node("HonorGo", texts, {300, 40});
  info->NeedHonorTxt = Label("NeedHonorTxt", info->HonorGo.get());
  info->NextInComeGo = Node("NextInComeGo", texts, {300, 40});
  info->NextInCome = Label("NextInCome", info->NextInComeGo.get());
  info->FinishImg = Picture("FinishImg", infoObj, {100, 100})->gameObject();
  info->taskFinger = Finger(infoObj);
  info->FloatInComeTemplate = FloatTemplate(infoObj);

  auto* seatObj = Row("SeatItem", viewRoom, {968, 200});
  auto* seat = seatObj->addComponent<TrainingRoomSeatWindowItem>();
  seat->AddNewSeatBtn = Button("AddNewSeatBtn", seatObj, {200, 90});
  seat->CostNumTxt = Label("CostNumTxt", seat->AddNewSeatBtn->gameObject(), {120, 40});
  seat->Title = Label("Title", seatObj);
  // As many seat icons as the classroom with the most seat rows has.
  int most = 0;
  for (const auto& b : DatasManager::GetUserData<DataBuilder>() ? Tables().GetAllBuilder() : std::vector<::Builder>{})
    if (b.BuildType == int(BuildType::ClassRoom)) most = std::max(most, Tables().FuncBuilderSeatNumber(b.Group));
  most = std::max(most, 10);
  auto* locked = Row("SeatItemsLocked", seatObj, {400, 40}, 2);
  auto* unlocked = Row("SeatItemsUnLocked", seatObj, {400, 40}, 2);
  for (int i = 0; i < most; ++i) {
    seat->SeatItemsLocked.emplace_back(Picture("Seat_" + std::to_string(i + 1), locked, {30, 30})->gameObject());
    seat->SeatItemsUnLocked.emplace_back(Picture("Seat_" + std::to_string(i + 1), unlocked, {30, 30})->gameObject());
  }
  seat->FinishImg = Picture("FinishImg", seatObj, {100, 100})->gameObject();
  seat->taskFinger = Finger(seatObj);
  seat->FloatInComeTemplate = FloatTemplate(seatObj);

  auto* timeObj = Row("ServerTimeItem", viewRoom, {968, 260});
  auto* time = timeObj->addComponent<TrainingRoomServerTimeWindowItem>();
  time->LvUpBtn = Button("LvUpBtn", timeObj, {200, 90});
  time->CostNum = Label("CostNum", time->LvUpBtn->gameObject(), {120, 40});
  auto* dial = Picture("ProgressImg", timeObj, {240, 240});
  dial->type = engine::ImageType::Filled;
  dial->fillMethod = engine::FillMethod::Radial360;
  time->ProgressImg = dial;
  time->TimeTxt = Label("TimeTxt", timeObj);
  time->FinishImg = Picture("FinishImg", timeObj, {100, 100})->gameObject();
  time->taskFinger = Finger(timeObj);
  time->FloatInComeTemplate = FloatTemplate(timeObj);

  auto* skillObj = Row("SkillGroupItem", viewRoom, {968, 200});
  auto* skills = skillObj->addComponent<TrainingRoomSkillGroupWinodwItem>();
  auto slot = [&](const std::string& name, int index) {
    SkillItem s;
    s.Index = index;
    auto* b = Button(name, skillObj, {120, 120});
    s.SkillItemBtn = b;
    s.Locked = Picture("Locked", b->gameObject(), {120, 120});
    s.UnLocked = Picture("UnLocked", b->gameObject(), {120, 120});
    return s;
  };
  for (int i = 1; i <= 4; ++i) skills->SkillItems.push_back(slot("SkillItem_" + std::to_string(i), i));
  skills->SpecialSkillItem = slot("SpecialSkillItem", 5);
  skills->PlugBtn = Button("PlugBtn", skillObj, {90, 90});
  skills->tRate = Label("tRate", skillObj);
  // The popups over the row.
  auto* special = Loose(Column("SpeicalPanel", skillObj, {600, 400}));
  skills->BuyBtn = Button("BuyBtn", special, {200, 90});
  skills->BuyNumTxt = Label("BuyNumTxt", skills->BuyBtn->gameObject(), {120, 40});
  skills->SpeicalPanel = special;
  auto* reveal = Loose(Column("NewSkillPanel", skillObj, {600, 400}));
  skills->NewSkillPanel = reveal;
  skills->NewClose = Button("Close", reveal, {90, 90});
  skills->NewTitleTxt = Label("TitleTxt", reveal);
  skills->NewDescTxt = Label("DescTxt", reveal);
  auto* normal = Loose(Column("NormalPanel", skillObj, {600, 400}));
  skills->NormalPanel = normal;
  skills->NormalClose = Button("Close", normal, {90, 90});
  skills->NormalTitleTxt = Label("TitleTxt", normal);
  skills->NormalInfoTxt = Label("InfoTxt", normal);
  skills->NormalRateTxt = Label("LearningRateNumTxt", normal);

  // Teacher tab.
  auto* viewTeacher = Column("viewTeacher", panel, {968, 1500}, 12);
  auto* teacher = viewTeacher->addComponent<TeacherInfoCtr>();
  teacher->btUpgrade = Button("btUpgrade", viewTeacher, {240, 90});
  teacher->tUpgradeCost = Label("tUpgradeCost", teacher->btUpgrade->gameObject(), {120, 40});
  teacher->tUpgradeInfo = Label("tUpgradeInfo", teacher->btUpgrade->gameObject(), {120, 40});
  teacher->imgFinish = Picture("imgFinish", viewTeacher, {100, 100})->gameObject();
  teacher->imgPic = Picture("imgPic", viewTeacher, {300, 300});
  teacher->imgType = Picture("imgType", viewTeacher, {80, 80});
  teacher->tTeacherName = Label("tTeacherName", viewTeacher);
  teacher->tTeacherLv = Label("tTeacherLv", viewTeacher);
  for (int i = 0; i < 3; ++i) {
    auto* rowObj = Row("TeacherInfoItem_" + std::to_string(i), viewTeacher, {900, 80});
    auto* r = rowObj->addComponent<TeacherInfoItemCtr>();
    r->index = i;
    r->tCurrValue = Label("tCurrValue", rowObj);
    r->tNextValue = Label("tNextValue", rowObj);
    r->imgUnlockBack = Node("imgUnlockBack", rowObj, {200, 60});
    r->tUnlockLv = Label("tUnlockLv", r->imgUnlockBack.get());
    teacher->teacherInfoItemCtrs.emplace_back(r);
  }

  // Bound here, not at the items' start: a tab shown for the first time takes taps in its first frame.
  Bind(info->LvUpBtn, info, &TrainingRoomInformatWindowItem::OnLvUpClick);
  Bind(seat->AddNewSeatBtn, seat, &TrainingRoomSeatWindowItem::OnAddNewSeat);
  Bind(time->LvUpBtn, time, &TrainingRoomServerTimeWindowItem::LvUpOnClick);
  Bind(skills->PlugBtn, skills, &TrainingRoomSkillGroupWinodwItem::AddFinalSkill);
  Bind(skills->SpecialSkillItem.SkillItemBtn, skills, &TrainingRoomSkillGroupWinodwItem::AddFinalSkill);
  Bind(skills->BuyBtn, skills, &TrainingRoomSkillGroupWinodwItem::Buy);
  Bind(teacher->btUpgrade, teacher, &TeacherInfoCtr::Upgrade);
  Bind(skills->NormalClose, skills, &TrainingRoomSkillGroupWinodwItem::CloseNormal);
  Bind(skills->NewClose, skills, &TrainingRoomSkillGroupWinodwItem::CloseReveal);
  for (auto& slotItem : skills->SkillItems)
    if (auto* b = slotItem.SkillItemBtn.get())
      b->onClick.addListener([h = engine::Handle<TrainingRoomSkillGroupWinodwItem>(skills), i = slotItem.Index] {
        if (auto* s = h.get()) s->OnSkillClick(i);
      });

  // The details popup over the whole panel.
  auto* details = Loose(Node("RoomDetails", root, {1080, 1920}));
  details->getComponent<engine::RectTransform>()->stretch();
  details->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.75f};
  auto* detailsBg = details->addComponent<ButtonEx>();
  auto* detailsPanel = Column("DetailsPanel", details, {900, 1200}, 8);
  auto* detailsClose = Button("DetailsClose", detailsPanel, {90, 90});
  auto* tuition = Label("DetailsTuitionTxt", detailsPanel);
  auto* difficulty = Label("DetailsDifficultyTxt", detailsPanel);
  auto* advanced = Label("DetailsAdvancedTxt", detailsPanel);
  auto* glory = Label("DetailsGloryTxt", detailsPanel);
  auto* detailsContent = Column("DetailsItemContent", detailsPanel, {880, 800}, 4);

  auto* w = root->addComponent<TrainingRoomWindow>();
  w->RoomDetails = details;
  w->DetailsBgClose = detailsBg;
  w->DetailsClose = detailsClose;
  w->DetailsTuitionTxt = tuition;
  w->DetailsDifficultyTxt = difficulty;
  w->DetailsAdvancedTxt = advanced;
  w->DetailsGloryTxt = glory;
  w->DetailsItemContent = detailsContent;
  infoBtn->onClick.addListener([h = engine::Handle<TrainingRoomWindow>(w)] {
    if (auto* win = h.get()) win->ShowRoomDetails();
  });
  w->Close = close;
  w->LeftRoomBtn = left;
  w->RightRoomBtn = right;
  w->WindowTitle = title;
  w->toggleRoom = toggleRoom;
  w->toggleTeacher = toggleTeacher;
  w->viewRoom = viewRoom;
  w->viewTeacher = viewTeacher;
  w->teacherInfoCtr = teacher;
  w->InformatItem = info;
  w->SeatItem = seat;
  w->ServerTimeItem = time;
  w->SkillGroupItem = skills;
  info->Owner = seat->Owner = time->Owner = skills->Owner = teacher->Owner = w;
  return w;
}
