// The popup of a classroom: the room tab (level card, seat row, service-time dial, skill row) and the teacher
// tab, with arrows that step through the built classrooms. Every purchase (level, seat, service time, teacher,
// special skill) is an action of `academy/actions/PaidActions.h`; the items add their refresh and gain label. The
// changed classrooms are reported once when the window starts to close.
#pragma once

#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/widgets/MyToggle.h"
#include "data/buildings/DataTeacher.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/FloatInCome.h"

class TrainingRoomWindow;

class TrainingRoomInformatWindowItem : public engine::Component {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> Title, Desc, XueFei, LvUpTxt, ProgressTxt, LvUpCostTxt, LvUpBtnTxt, NeedHonorTxt,
      NextInCome;
  engine::Handle<engine::Slider> sProgress;
  engine::Handle<ButtonEx> LvUpBtn;
  engine::Handle<engine::GameObject> FinishImg, HonorGo, NextInComeGo, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, for the siblings an upgrade changes.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void OnLvUpClick();

 protected:
  void onStarted() override;
  void onDisabled() override;
};

class TrainingRoomSeatWindowItem : public engine::Component {
 public:
  engine::Handle<engine::Text> Title, CostNumTxt;
  std::vector<engine::Handle<engine::GameObject>> SeatItemsLocked, SeatItemsUnLocked;
  engine::Handle<ButtonEx> AddNewSeatBtn;
  engine::Handle<engine::GameObject> FinishImg, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, for the siblings an upgrade changes.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void OnAddNewSeat();

 protected:
  void onStarted() override;
  void onDisabled() override;
};

class TrainingRoomServerTimeWindowItem : public engine::Component {
 public:
  engine::Handle<engine::Image> ProgressImg;
  engine::Handle<engine::Text> TimeTxt, CostNum;
  engine::Handle<ButtonEx> LvUpBtn;
  engine::Handle<engine::GameObject> FinishImg, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, for the siblings an upgrade changes.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void LvUpOnClick();

 protected:
  void onStarted() override;
  void onDisabled() override;
};

struct SkillItem {
  int Index = 0;
  engine::Handle<engine::Image> Locked, UnLocked;
  engine::Handle<ButtonEx> SkillItemBtn;
};

// The five course skills: four that unlock with the level, and a special fifth one that is bought.
class TrainingRoomSkillGroupWinodwItem : public engine::Component {
 public:
  std::vector<SkillItem> SkillItems;
  SkillItem SpecialSkillItem;
  engine::Handle<ButtonEx> PlugBtn, BuyBtn;
  engine::Handle<engine::Text> tRate, BuyNumTxt;
  // The reveal of a newly unlocked skill, the special skill's purchase panel and an ordinary skill's details.
  engine::Handle<engine::GameObject> NewSkillPanel, SpeicalPanel, NormalPanel;
  // Texts of the normal panel and of the reveal.
  engine::Handle<engine::Text> NormalTitleTxt, NormalInfoTxt, NormalRateTxt, NewTitleTxt, NewDescTxt;
  engine::Handle<ButtonEx> NormalClose, NewClose;
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;
  // Skill shown by the reveal (last unlocked).
  int NewSkillIndex = 0;
  // A reveal takes no close during its first 1.2 s.
  static constexpr double RevealHold = 1.2;
  double RevealShownAt = 0;

  void SetData(int buildID);
  void AddFinalSkill();
  // The details of ordinary skill idx.
  void OnSkillClick(int idx);
  void CloseNormal();
  // Closes the reveal once it may, and the row shows the new skill.
  void CloseReveal();
  // Buys the special skill in the currency its row names.
  void Buy();
  // After a level-up of `group`: shows the reveal of skill `revealed` (nothing for 0).
  void Reveal(int group, int revealed);
};

// One bonus row of the teacher tab: 0 income, 1 success odds, 2 training speed-up.
class TeacherInfoItemCtr : public engine::Component {
 public:
  int index = 0;
  engine::Handle<engine::Text> tCurrValue, tNextValue, tUnlockLv;
  engine::Handle<engine::GameObject> imgUnlockBack;

  void SetData(int level, const std::vector<Teacher>& rows);
  int GetUnlockLv(const std::vector<Teacher>& rows) const;
};

class TeacherInfoCtr : public engine::Component {
 public:
  engine::Handle<engine::Image> imgPic, imgType;
  engine::Handle<engine::Text> tTeacherName, tTeacherLv, tUpgradeCost, tUpgradeInfo;
  std::vector<engine::Handle<TeacherInfoItemCtr>> teacherInfoItemCtrs;
  engine::Handle<engine::GameObject> imgFinish;
  engine::Handle<ButtonEx> btUpgrade;
  int _buildGroup = 0;
  int _teacherGroup = 0;
  engine::Handle<TrainingRoomWindow> Owner;

  void SetData(int buildGroup);
  void Refresh();
  // Hires (level 0 to 1) or raises the teacher, paid in the currency of its row.
  void Upgrade();
};

// One facility of the details popup: its unlock level, name and bonuses; the values that are 0 stay hidden.
class TrainingRoomDetailsItem : public engine::Component {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> TitleTxt, LevelTxt, TuitionTxt, DifficultyTxt, AdvancedTxt, GloryTxt;
  engine::Handle<engine::GameObject> TuitionObj, DifficultyObj, AdvancedObj, GloryObj, IconMark, objLock;
  int FacilityGroup = 0, BuildID = 0;

  void SetData(int build, int facility, bool showArrow);
  static TrainingRoomDetailsItem* Create(engine::GameObject& parent, int index);
};

class TrainingRoomWindow : public BuildingWindow<TrainingRoomWindow> {
 public:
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
