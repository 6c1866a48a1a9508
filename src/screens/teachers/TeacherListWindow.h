// The popup of the teachers' office: one row per teacher of the chapter, telling whether its classroom is built and
// the teacher hired; a row leads to the teacher tab of its classroom's training room window.
#pragma once

#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class TeacherListWindow;

class TeacherItem : public engine::Component {
 public:
  // Under the row "TeacherItem_<teacher group>" in TeacherListWindow::Content.
  static const std::vector<Layout::Entry<TeacherItem>>& Table();

  int TeacherGroup = 0, TeacherLevel = 0, BuildGroup = 0;
  engine::Handle<ButtonEx> UnLock, SelfBtn;
  engine::Handle<engine::Text> InComeNumber, UnlockNeed, UnLockTeacherName, UnLockTeacherLv;
  engine::Handle<engine::GameObject> InComeGo, UnlockGo, UnKonwGo, LockState, UnLockState;
  engine::Handle<engine::Image> LockTeacherIcon, LockIcon, UnLockTeacherIcon, Background;
  // The list the row sits in, closed when the row leads away.
  engine::Handle<TeacherListWindow> Owner;

  void SetData(int teacherGroup);
  // Both buttons: the teacher tab of the classroom, then this list closes.
  void GoToTeacher();
};

class TeacherListWindow : public BaseWindow<TeacherListWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", OfficeBtn = "Panel/Header/OfficeBtn",
                                      Content = "Panel/Content";
  };
  static const std::vector<Layout::Entry<TeacherListWindow>>& Table();

  engine::Handle<ButtonEx> Close, OfficeBtn;
  engine::Handle<engine::GameObject> Content;
  engine::Handle<engine::Text> SceneName;
  std::vector<engine::Handle<TeacherItem>> TeacherItems;
  int BuildID = 0;

  static TeacherListWindow* Build(engine::GameObject& windowLists);
  // The chapter's name and every row (made at the first opening).
  void Refresh() override;

 protected:
  void onStarted() override;
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
