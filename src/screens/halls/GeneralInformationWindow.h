// The academy's management overview, in three tabs: Build (the training rooms built one after the other, with
// a go-to for a built one), Statistics (income, the recruiting rate the desk serves, queues, beds, and a row per
// training room) and Recruit
// (the office's level and the recruitment campaigns with their countdown). The rules are BuildList's,
// AcademyStatistics' and RecruitOffice's; constructions and office levels are reported as BuilderBuild on close.
#pragma once

#include <string>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

class GeneralInformationWindow;

class GeneralInformationBuildItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view UnlockBtn = "UnlockBtn", GoBtn = "GoBtn", IsUnLock = "IsUnLock",
                                      imgLock = "imgLock", NeedRongYaoGo = "NeedRongYaoGo",
                                      UnlockNeedTxt = "UnlockBtn/UnlockNeedTxt";
  };
  static const std::vector<Layout::Entry<GeneralInformationBuildItem>>& Table();
  int BuildID = 0;
  engine::Handle<engine::Text> TitleTxt, DescTxt, UnlockNeedTxt, NeedRongYaoTxt;
  engine::Handle<engine::GameObject> NeedRongYaoGo, IsUnLock, imgLock, tLastUnlock;
  engine::Handle<ButtonEx> UnlockBtn, GoBtn;
  // The window of the row.
  engine::Handle<GeneralInformationWindow> Owner;
  void SetData(int buildID, bool chainOpen);
  void OnUnlockBtn();
  void OnGoBtn();
};

// One training room in the statistics tab: its level, the gold of a lesson and the success rate, and for a room
// not built yet its price, its honor need and the same construction as the build list.
class GeneralInformationStatisticsItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view LevelTxt = "LevelTxt", InCome = "InCome", SuccessRate = "SuccessRate",
                                      UnlockBtn = "UnlockBtn", IsUnLock = "IsUnLock", imgLock = "imgLock",
                                      tLastUnlock = "tLastUnlock", NeedRongYaoGo = "NeedRongYaoGo",
                                      NeedRongYaoTxt = "NeedRongYaoGo/NeedRongYaoTxt",
                                      UnlockNeedTxt = "UnlockBtn/UnlockNeedTxt";
  };
  static const std::vector<Layout::Entry<GeneralInformationStatisticsItem>>& Table();
  // The honor need's colour when the player has it, and when not.
  static constexpr engine::Color cSatisfy{0.33f, 0.70f, 0.19f, 1}, cNotEnough{0.90f, 0.20f, 0.15f, 1};
  int BuildID = 0;
  bool isLastBuildUnlock = false;
  engine::Handle<engine::Text> TitleTxt, LevelTxt, InCome, SuccessRate, UnlockNeedTxt, NeedRongYaoTxt;
  engine::Handle<engine::Image> IconImg;
  engine::Handle<engine::GameObject> IsUnLock, NeedRongYaoGo, imgLock, tLastUnlock;
  engine::Handle<ButtonEx> UnlockBtn;
  // The window of the row.
  engine::Handle<GeneralInformationWindow> Owner;
  void SetData(int buildID, bool chainOpen);
  void OnUnlockBtn();
};

class GeneralInformationWindow : public BuildingWindow<GeneralInformationWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", BuildTab = "Panel/Tabs/Build",
                                      StatisticsTab = "Panel/Tabs/Statistics", RecruitTab = "Panel/Tabs/Recruit",
                                      BuildGo = "Panel/BuildGo", BuildList = "Panel/BuildGo/List",
                                      BuilderFinishNum = "Panel/BuildGo/BuilderFinishNum",
                                      StatisticsGo = "Panel/StatisticsGo",
                                      RecruitEfficiencyTxt = "Panel/StatisticsGo/RecruitEfficiencyTxt",
                                      DormitoryCountTxt = "Panel/StatisticsGo/DormitoryCountTxt",
                                      StatisticsList = "Panel/StatisticsGo/List", RecruitGo = "Panel/RecruitGo",
                                      LvUpBtn = "Panel/RecruitGo/LvUpBtn", LvUpText = "Panel/RecruitGo/LvUpText",
                                      Types = "Panel/RecruitGo/Types",
                                      RecruitSelectBtn = "Panel/RecruitGo/RecruitSelectBtn",
                                      RecruitCost = "Panel/RecruitGo/RecruitSelectBtn/RecruitCost",
                                      tTimeInfo = "Panel/RecruitGo/tTimeInfo",
                                      taskFinger = "Panel/RecruitGo/taskFinger",
                                      CancelRecruitGo = "Panel/RecruitGo/CancelRecruitGo",
                                      viewAds = "Panel/RecruitGo/RecruitSelectBtn/viewAds",
                                      RecruitGoldGo = "Panel/RecruitGo/RecruitSelectBtn/RecruitGoldGo";
  };
  enum class Tab { Build = 0, Statistics = 1, Recruit = 2 };
  static const std::vector<Layout::Entry<GeneralInformationWindow>>& Table();
  static std::string RowPath(int buildId);
  static std::string StatisticsRowPath(int buildId);
  static std::string TypePath(int type);

  // Rooms constructed here and the office after a level, reported as BuilderBuild on close.
  static inline ChangeList BuilderGroups;
  static void ResetStatics() { BuilderGroups.Clear(); }

  engine::Handle<ButtonEx> Close, BuildTab, StatisticsTab, RecruitTab, LvUpBtn, RecruitSelectBtn;
  engine::Handle<engine::GameObject> BuildGo, StatisticsGo, RecruitGo, List, StatisticsList, Types, LvUpMaxGo,
      CancelRecruitGo, viewAds, RecruitGoldGo, taskFinger;
  engine::Handle<engine::Text> BuilderFinishNum, tTotalIncome, RecruitEfficiencyTxt, QueueCountTxt, DormitoryCountTxt,
      LvUpText, LvUpCostText, RecruitEfficiencyText, RecruitTypeText, RecruitCost, tTimeInfo;
  engine::Handle<engine::Image> LvUpProgressImg, RecruitTimeProgress;
  std::vector<engine::Handle<GeneralInformationBuildItem>> BuilderList;
  std::vector<engine::Handle<GeneralInformationStatisticsItem>> itemList;
  std::vector<engine::Handle<engine::GameObject>> RecruitTypeGo;  // one overlay per campaign type
  int _taskType = 0;
  int SelectRecruitType = 0;
  Tab Shown = Tab::Statistics;

  void SelectTab(Tab tab);
  // The tab shown: after each action, on gold and honor changes while shown.
  void Refresh() override;
  void RefreshBuild();
  void RefreshStatistics();
  void RefreshRecruit();
  // Chooses a campaign type (reporting an advert offer) and redraws the tab.
  void RecruitTypSelect(int type);
  // The chosen type, or the running campaign: its price, length, bonus or countdown.
  void DrawType();
  void OnSelectRecruitSelectBtn();
  void OnLvUp();
  void Countdown();

  static GeneralInformationWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnBeforeHide(const WindowArgs& args) override;
  void WindowHided() override;
};
