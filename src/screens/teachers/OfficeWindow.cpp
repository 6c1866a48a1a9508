#include "screens/teachers/OfficeWindow.h"

#include <algorithm>
#include <string>

#include "academy/scene/AcademyServices.h"
#include "bridge/OrvMgr.h"
#include "core/texts/ResourcesManager.h"
#include "core/util/Utils.h"
#include "data/buildings/DataBuilder.h"
#include "data/buildings/DataTeacher.h"
#include "data/economy/DatasManager.h"
#include "data/economy/GameServices.h"
#include "data/records/BeanChapter.h"
#include "engine/kernel/GameObject.h"
#include "engine/values/Format.h"
#include "kit/PaidUpgrade.h"
#include "kit/View.h"
#include "kit/WidgetTree.h"

namespace {

BeanChapter& Chapter() { return *DatasManager::GetUserData<BeanChapter>(); }
const DataBuilder& Tables() { return *DatasManager::GetUserData<DataBuilder>(); }
const DataTeacher& Teachers() { return *DatasManager::GetUserData<DataTeacher>(); }
std::string Text(std::string_view key) { return ResourcesManager::Text(key); }

using View::SetActive;
using View::SetFill;
using View::SetText;

// The pair of label keys of a teacher group: success odds, then income.
std::string InformatKey(int group, int which) { return "Key_Teach_" + std::to_string((group - 1) * 2 + which); }

UpgradeCurrency CurrencyOf(int type) { return type == 1 ? UpgradeCurrency::Gems : UpgradeCurrency::Gold; }

}  // namespace

void OfficeItem::SetData(int g, int buildID) {
  TeacherGroup = g;
  BuildID = buildID;
  const int n = int(Teachers().GetTheachers(g).size());
  const int need = Teachers().GetNeedBuildUnlock(g);
  int lv = Chapter().GetTeacherLevel(g);
  const int clv = Chapter().GetBuilderLevel(need);
  const bool built = Chapter().GetBuilderHasBuilded(need);
  IsUnLock = lv > 0;
  SetActive(UnLock, IsUnLock);
  SetActive(Lock, !IsUnLock);
  SetText(Title, Text(Teachers().GetTeacherName(g)));
  if (auto* i = Icon.get()) {
    i->sprite = Teachers().GetTeacherIcon(g);
    i->material = IsUnLock ? "" : ResourcesManager::Instance ? ResourcesManager::Instance->matGray : "UI/Gray";
  }
  SetActive(FinishGo, false);
  if (auto* b = LvUpBtn.get()) b->gameObject()->setActive(true);
  if (lv >= n - 1) {
    lv = n - 1;
    SetActive(LevelUp, false);
    SetActive(FinishGo, true);
    if (auto* b = LvUpBtn.get()) b->gameObject()->setActive(false);
  }
  const int nl = Teachers().GetNeedBuildLv(g, lv);
  const auto [type, cost] = Teachers().GetLvUpCost(g, lv);

  if (IsUnLock) {
    SetText(LvUpCostTxt, engine::format("{0}", cost));
    SetActive(Level, true);
    SetText(tLv, std::to_string(lv));
    SetText(UnLockDesc, Text(Tables().BuilderName(need)) + engine::format(Text("key_reach"), nl));
    SetText(UnLockNumber, engine::format("(<color=#{0}>{1}</color>/{2})", clv < nl ? "F14A3A" : "54B231", clv, nl));
    SetFill(UnLockProgress, nl > 0 ? float(clv) / float(nl) : 1.0f);
    SetText(UnLockDescAttr_1, engine::format("{0}<color=#54B231>{1}%</color>", Text(InformatKey(g, 1)),
                                             Teachers().GetSuccessOddAddtion(g, lv)));
    SetText(UnLockDescAttr_2, engine::format("{0}<color=#54B231>{1}%</color>", Text(InformatKey(g, 2)),
                                             Teachers().GetInComeAddtion(g, lv)));
    SetActive(UnLockFulfillIcon, clv >= nl);
    SetActive(UnLockLockIcon, clv < nl);
    if (auto* b = LvUpBtn.get()) b->interactable = clv >= nl;
    return;
  }
  SetText(UnLockCostTxt, Utils::BigNumberToString(engine::truncateToInt64(cost)));
  SetActive(Level, false);
  const double h = Teachers().GetNeedHonor(g);
  const double honor = DatasManager::PlayerHonor();
  SetText(LockConditionDesc, engine::format(Text("key_145"), h));
  SetText(LockCondition, engine::format("(<color=#{0}>{1}</color>/{2})", h <= honor ? "54B231" : "F14A3A", honor, h));
  SetFill(LockProgress, h > 0 ? float(honor / h) : 1.0f);
  SetText(LockConditionDesc2, Text("key_20") + " " + Text(Tables().BuilderName(need)));
  const bool ready = built && h <= honor;
  SetActive(LockFulfillIcon, h <= honor);
  SetActive(LockLockIcon, h > honor);
  if (auto* b = UnLockBtn.get()) b->interactable = ready;
  SetActive(LockFulfillIcon2, built);
  SetActive(LockLockIcon2, !built);
  SetText(LockCondition2, built ? "(<color=#54B231>1</color>/1)" : "(<color=#F14A3A>0</color>/1)");
  SetFill(LockProgress2, built ? 1.0f : 0.0f);
}

void OfficeItem::OnUnLockClick() {
  if (IsUnLock) return;
  const int g = TeacherGroup;
  const int need = Teachers().GetNeedBuildUnlock(g);
  const int n = int(Teachers().GetTheachers(g).size());
  // The button only takes taps once the classroom stands and the honor is reached; a stray tap does nothing.
  if (!Chapter().GetBuilderHasBuilded(need) || Teachers().GetNeedHonor(g) > DatasManager::PlayerHonor()) return;
  if (Chapter().GetBuilderLevel(need) < Teachers().GetNeedBuildLv(g, 0)) {
    GuideServices::SendEvent("ClickTeacher");
    return;
  }
  const auto [type, cost] = Teachers().GetLvUpCost(g, 0);
  const bool guide = GuideServices::IsRunGuide();
  PaidUpgrade u;
  u.buildGroup = need;
  u.guideEvent = "ClickTeacher";
  // While a guide step runs the hire is neither checked against the balance nor paid.
  u.price = guide ? 0 : cost;
  u.currency = CurrencyOf(type);
  u.freeInGuide = true;
  u.resType = ResType::teacher_unlock;
  u.store = [g, n] { Chapter().SetTeacherLevel(g, std::min(1, n - 1)); };
  u.report = [g] { OrvMgr::OnEventUnlockTeacher(g); };
  u.sound = "ui_card_play";
  u.changes = &OfficeWindow::TeacherGroups;
  u.refresh = [this, g] {
    SetActive(effUnlockTeacher, true);
    SetData(g, BuildID);
  };
  RunPaidUpgrade(u);
}

void OfficeItem::OnLvUpClick() {
  if (!IsUnLock) return;
  const int g = TeacherGroup;
  const int need = Teachers().GetNeedBuildUnlock(g);
  const int lv = Chapter().GetTeacherLevel(g);
  const int n = int(Teachers().GetTheachers(g).size());
  if (lv >= n - 1) return;
  if (Chapter().GetBuilderLevel(need) < Teachers().GetNeedBuildLv(g, lv)) return;
  const auto [type, cost] = Teachers().GetLvUpCost(g, lv);
  PaidUpgrade u;
  u.buildGroup = BuildID;
  u.price = cost;
  u.currency = CurrencyOf(type);
  u.resType = ResType::teacher_upgrade;
  u.store = [g, lv, n] { Chapter().SetTeacherLevel(g, std::min(lv + 1, n - 1)); };
  u.refresh = [this, g] { SetData(g, BuildID); };
  RunPaidUpgrade(u);
}

void OfficeItem::ClickSelf() {
  GameServices::PlayEffect("clickbtn");
  const int g = TeacherGroup;
  const int n = int(Teachers().GetTheachers(g).size());
  const int lv = Chapter().GetTeacherLevel(g);
  const int at = lv == 0 ? 1 : lv;
  std::string suffix1, suffix2;
  if (lv > 0 && lv < n - 1) {
    suffix1 = engine::format("({0}:<color=#54B231>{1}%</color>)", Text("key_nextLv"),
                             Teachers().GetSuccessOddAddtion(g, lv + 1));
    suffix2 =
        engine::format("({0}:<color=#54B231>{1}%</color>)", Text("key_nextLv"), Teachers().GetInComeAddtion(g, lv + 1));
  }
  const std::string info1 = engine::format("{0}<color=#54B231>{1}%</color>{2}", Text(InformatKey(g, 1)),
                                           Teachers().GetSuccessOddAddtion(g, at), suffix1);
  const std::string info2 = engine::format("{0}<color=#54B231>{1}%</color>{2}", Text(InformatKey(g, 2)),
                                           Teachers().GetInComeAddtion(g, at), suffix2);
  if (auto* w = OfficeWindow::Instance)
    w->ShowTeahcerInfo(Title ? Title->text : "", tLv ? tLv->text : "", info1, info2, lv > 0);
}

void OfficeWindow::ShowTeahcerInfo(const std::string& name, const std::string& lv, const std::string& info1,
                                   const std::string& info2, bool hired) {
  SetActive(viewTeacherInfo, true);
  SetActive(lvBack, hired);
  SetText(tTeacherName, name);
  SetText(tTeacherLv, lv);
  SetText(tInfo1, info1);
  SetText(tInfo2, info2);
}

void OfficeWindow::onStarted() {
  View::WireClose(Close, *this);
  BuildingWindow::onStarted();
  SetActive(viewTeacherInfo, false);
}

void OfficeWindow::OnShowSetData(const WindowArgs& args) {
  BuildID = WindowArgInt(args, 0, BuildID);
  SetText(Title, Text(Tables().BuilderName(BuildID)));
  if (OfficeItems.empty()) {
    using namespace WidgetTree;
    for (const auto& row : Teachers().GetAllTeachers()) {
      if (row.Level != 1) continue;
      auto* obj = Row("OfficeItem_" + std::to_string(row.Group), Content.get(), {900, 220});
      auto* item = obj->addComponent<OfficeItem>();
      item->Title = Label("Title", obj);
      item->Icon = Picture("Icon", obj, {100, 100});
      item->Level = Node("Level", obj, {80, 60});
      item->tLv = Label("tLv", item->Level.get());
      item->LevelUp = Node("LevelUp", obj, {10, 10});
      item->FinishGo = Picture("FinishGo", obj, {80, 80})->gameObject();
      item->effUnlockTeacher = Node("effUnlockTeacher", obj, {10, 10});
      item->effUnlockTeacher->setActive(false);
      item->SelfBtn = Button("SelfBtn", obj, {100, 100});
      auto* lock = Column("Lock", obj, {400, 220}, 2);
      item->Lock = lock;
      item->UnLockBtn = Button("UnLockBtn", lock, {180, 80});
      item->UnLockCostTxt = Label("UnLockCostTxt", item->UnLockBtn->gameObject(), {120, 40});
      item->LockConditionDesc = Label("LockConditionDesc", lock);
      item->LockCondition = Label("LockCondition", lock);
      item->LockProgress = Picture("LockProgress", lock, {200, 10});
      item->LockFulfillIcon = Picture("LockFulfillIcon", lock, {20, 20})->gameObject();
      item->LockLockIcon = Picture("LockLockIcon", lock, {20, 20})->gameObject();
      item->LockConditionDesc2 = Label("LockConditionDesc2", lock);
      item->LockCondition2 = Label("LockCondition2", lock);
      item->LockProgress2 = Picture("LockProgress2", lock, {200, 10});
      item->LockFulfillIcon2 = Picture("LockFulfillIcon2", lock, {20, 20})->gameObject();
      item->LockLockIcon2 = Picture("LockLockIcon2", lock, {20, 20})->gameObject();
      auto* unlock = Column("UnLock", obj, {400, 220}, 2);
      item->UnLock = unlock;
      item->LvUpBtn = Button("LvUpBtn", unlock, {180, 80});
      item->LvUpCostTxt = Label("LvUpCostTxt", item->LvUpBtn->gameObject(), {120, 40});
      item->UnLockDescAttr_1 = Label("UnLockDescAttr_1", unlock);
      item->UnLockDescAttr_2 = Label("UnLockDescAttr_2", unlock);
      item->UnLockDesc = Label("UnLockDesc", unlock);
      item->UnLockNumber = Label("UnLockNumber", unlock);
      item->UnLockProgress = Picture("UnLockProgress", unlock, {200, 10});
      item->UnLockFulfillIcon = Picture("UnLockFulfillIcon", unlock, {20, 20})->gameObject();
      item->UnLockLockIcon = Picture("UnLockLockIcon", unlock, {20, 20})->gameObject();
      View::Bind(item->UnLockBtn, item, &OfficeItem::OnUnLockClick);
      View::Bind(item->LvUpBtn, item, &OfficeItem::OnLvUpClick);
      View::Bind(item->SelfBtn, item, &OfficeItem::ClickSelf);
      item->TeacherGroup = row.Group;
      OfficeItems.emplace_back(item);
    }
  }
  for (auto& h : OfficeItems)
    if (auto* item = h.get()) item->SetData(item->TeacherGroup, BuildID);
}

void OfficeWindow::OnBeforeHide(const WindowArgs&) { TeacherGroups.SendAndClear(ChangeNotifys::TeacherUnlock); }

void OfficeWindow::OnDataModifyNotify(ChangeNotifys kind) {
  if (!IsWindowShowed) return;
  if (kind == ChangeNotifys::GoldChange || kind == ChangeNotifys::GemsChange || kind == ChangeNotifys::HonorChange)
    OnShowSetData({});
}

OfficeWindow* OfficeWindow::Build(engine::GameObject& lists) {
  using namespace WidgetTree;
  auto* root = WindowRoot("OfficeWindow", lists, {1000, 1700});
  auto* panel = root->find("Panel");
  auto* header = Row("Header", panel, {968, 90});
  auto* close = Button("Close", header, {90, 90});
  auto* title = Label("Title", header, {500, 90});
  auto* content = Column("Content", panel, {968, 1500}, 8);
  auto* info = Column("viewTeacherInfo", root, {600, 500}, 4);
  info->addComponent<engine::LayoutElement>()->ignoreLayout = true;
  auto* w = root->addComponent<OfficeWindow>();
  w->Close = close;
  w->Title = title;
  w->Content = content;
  w->viewTeacherInfo = info;
  w->lvBack = Node("lvBack", info, {80, 60});
  w->tTeacherName = Label("tTeacherName", info);
  w->tTeacherLv = Label("tTeacherLv", info);
  w->tInfo1 = Label("tInfo1", info);
  w->tInfo2 = Label("tInfo2", info);
  return w;
}
