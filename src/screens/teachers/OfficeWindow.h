// The teachers' cards: a locked card shows the hiring conditions (honor, classroom built) and hires; an unlocked
// one shows its bonuses and raises the level once the classroom is high enough. Prices are paid in the currency
// of the teacher's row.
#pragma once

#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

class OfficeWindow;

class OfficeItem : public engine::Component {
 public:
  // Under the card "OfficeItem_<teacher group>" in OfficeWindow::Content.
  struct Path {
    static constexpr std::string_view UnLockBtn = "Lock/UnLockBtn", LvUpBtn = "UnLock/LvUpBtn", SelfBtn = "SelfBtn";
  };
  static const std::vector<Layout::Entry<OfficeItem>>& Table();

  int TeacherGroup = 0, BuildID = 0;
  bool IsUnLock = false;
  engine::Handle<engine::Text> Title, tLv;
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::GameObject> Lock, UnLock, Level, LevelUp, FinishGo, effUnlockTeacher;
  // Locked face.
  engine::Handle<engine::Text> LockConditionDesc, LockCondition, LockConditionDesc2, LockCondition2, UnLockCostTxt;
  engine::Handle<engine::Image> LockProgress, LockProgress2;
  engine::Handle<engine::GameObject> LockFulfillIcon, LockLockIcon, LockFulfillIcon2, LockLockIcon2;
  engine::Handle<ButtonEx> UnLockBtn;
  // Unlocked face.
  engine::Handle<engine::Text> UnLockDescAttr_1, UnLockDescAttr_2, UnLockDesc, UnLockNumber, LvUpCostTxt;
  engine::Handle<engine::Image> UnLockProgress;
  engine::Handle<engine::GameObject> UnLockFulfillIcon, UnLockLockIcon;
  engine::Handle<ButtonEx> LvUpBtn, SelfBtn;
  // The window of the card, whose popup shows the card's details.
  engine::Handle<OfficeWindow> Owner;

  void SetData(int teacherId, int buildID);
  void OnUnLockClick();
  void OnLvUpClick();
  void ClickSelf();
};

class OfficeWindow : public BuildingWindow<OfficeWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title", List = "Panel/List",
                                      Content = "Panel/List/Viewport/Content", Info = "viewTeacherInfo";
  };
  static const std::vector<Layout::Entry<OfficeWindow>>& Table();
  // A teacher's card under Content.
  static std::string CardPath(int teacherGroup);

  // Classrooms whose teacher was hired here, reported as TeacherUnlock on close.
  static inline ChangeList TeacherGroups;
  static void ResetStatics() { TeacherGroups.Clear(); }

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::GameObject> Content, viewTeacherInfo, lvBack;
  engine::Handle<engine::Text> Title, tTeacherName, tTeacherLv, tInfo1, tInfo2;
  std::vector<engine::Handle<OfficeItem>> OfficeItems;
  int BuildID = 0;

  void ShowTeahcerInfo(const std::string& name, const std::string& lv, const std::string& info1,
                       const std::string& info2, bool hired);

  static OfficeWindow* Build(engine::GameObject& windowLists);
  // The title and every card (made at the first opening).
  void Refresh() override;

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  // Hiring prices may be in gems.
  bool RefreshesOn(ChangeNotifys kind) const override;
};
