// The popup of a classroom: the room tab (level card, seat row, service-time dial, skill row) and the teacher
// tab, with arrows that step through the built classrooms, and the level card's details popup. Every purchase
// (level, seat, service time, teacher, special skill) is an action of `academy/actions/PaidActions.h`; the items
// add their gain label and redraw the window. The changed classrooms are reported once when the window starts to
// close.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/widgets/MyToggle.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"
#include "screens/training/TeacherInfoCtr.h"
#include "screens/training/TrainingRoomDetailsItem.h"
#include "screens/training/TrainingRoomInformatWindowItem.h"
#include "screens/training/TrainingRoomSeatWindowItem.h"
#include "screens/training/TrainingRoomServerTimeWindowItem.h"
#include "screens/training/TrainingRoomSkillGroupWinodwItem.h"

class TrainingRoomWindow : public BuildingWindow<TrainingRoomWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", LeftRoomBtn = "Panel/Header/LeftRoomBtn",
                                      RightRoomBtn = "Panel/Header/RightRoomBtn",
                                      WindowTitle = "Panel/Header/WindowTitle", toggleRoom = "Panel/Tabs/toggleRoom",
                                      toggleTeacher = "Panel/Tabs/toggleTeacher", viewRoom = "Panel/viewRoom",
                                      InformatItem = "Panel/viewRoom/InformatItem",
                                      SeatItem = "Panel/viewRoom/SeatItem",
                                      ServerTimeItem = "Panel/viewRoom/ServerTimeItem",
                                      SkillGroupItem = "Panel/viewRoom/SkillGroupItem",
                                      viewTeacher = "Panel/viewTeacher", RoomDetails = "RoomDetails",
                                      DetailsClose = "RoomDetails/DetailsPanel/DetailsClose",
                                      DetailsItemContent = "RoomDetails/DetailsPanel/DetailsItemContent";
  };
  static const std::vector<Layout::Entry<TrainingRoomWindow>>& Table();

  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  engine::Handle<MyToggle> toggleRoom, toggleTeacher;
  engine::Handle<engine::GameObject> viewRoom, viewTeacher;
  engine::Handle<TeacherInfoCtr> teacherInfoCtr;
  engine::Handle<TrainingRoomInformatWindowItem> InformatItem;
  engine::Handle<TrainingRoomSeatWindowItem> SeatItem;
  engine::Handle<TrainingRoomServerTimeWindowItem> ServerTimeItem;
  engine::Handle<TrainingRoomSkillGroupWinodwItem> SkillGroupItem;
  engine::Handle<ButtonEx> Close, LeftRoomBtn, RightRoomBtn;
  engine::Handle<engine::Text> WindowTitle;

  int BuildID = 0;
  int _taskType = 0;
  // The main task's target row; the task's go-to passes it in place of the tab.
  int _taskTargetIndex = 0;
  int ToggleIdx = 0;
  std::vector<int> TrainingRoom;

  void OnLeftRightClick(int btnIdx);
  // The title and every item for BuildID: after each purchase, on gold and honor changes while shown.
  void Refresh() override;
  // A level-up's redraw: the reveal of the skill it reached (0 for none), then everything.
  void AfterLevelUp(int build, int revealed);
  void RefreshTaskFinger();
  void OnToggleChanged(int index, bool isOn);

  // The details popup of the level card's information button.
  engine::Handle<engine::GameObject> RoomDetails, DetailsItemContent;
  engine::Handle<ButtonEx> DetailsClose, DetailsBgClose;
  engine::Handle<engine::Text> DetailsTuitionTxt, DetailsDifficultyTxt, DetailsAdvancedTxt, DetailsGloryTxt;
  std::vector<engine::Handle<TrainingRoomDetailsItem>> TrainingRoomDetailsItems;
  void ShowRoomDetails();
  void ShowTrainingRoomDetails();
  void OnRoomDetailsClose();

  // Builds the window's widget tree under the window list.
  static TrainingRoomWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  void ListenWhileShown(const engine::Lifetime& shown) override;
};
