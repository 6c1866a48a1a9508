// The main quest, one task at a time: its text, progress against its target and reward, then either the go button
// into the building the task is about or, once finished, the reward taken once or doubled by an earned advert.
// Also holds the daily advert gem box. The window reads the task state; the quest's rules live below it.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class MainTaskWindow : public BaseWindow<MainTaskWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      viewTaskInfo = "Panel/viewTaskInfo",
                                      MainTaskInfo = "Panel/viewTaskInfo/MainTaskInfo",
                                      MainTaskProgressImg = "Panel/viewTaskInfo/MainTaskProgressImg",
                                      MainTaskProgress = "Panel/viewTaskInfo/MainTaskProgressImg/MainTaskProgress",
                                      RewardGo = "Panel/viewTaskInfo/RewardGo",
                                      RewardIcon = "Panel/viewTaskInfo/RewardGo/RewardIcon",
                                      RewardNum = "Panel/viewTaskInfo/RewardGo/RewardNum",
                                      Goto = "Panel/viewTaskInfo/Buttons/Goto",
                                      GotoTxt = "Panel/viewTaskInfo/Buttons/Goto/GotoTxt",
                                      GetReward = "Panel/viewTaskInfo/Buttons/GetReward",
                                      GetRewardTxt = "Panel/viewTaskInfo/Buttons/GetReward/GetRewardTxt",
                                      GetRewardDouble = "Panel/viewTaskInfo/Buttons/GetRewardDouble",
                                      GetRewardDoubleTxt =
                                          "Panel/viewTaskInfo/Buttons/GetRewardDouble/GetRewardDoubleTxt",
                                      viewTaskAllDone = "Panel/viewTaskAllDone",
                                      tAllDone = "Panel/viewTaskAllDone/tAllDone", GemBox = "Panel/GemBox",
                                      GemBoxTxt = "Panel/GemBox/GemBoxTxt", GemBoxBtn = "Panel/GemBox/GemBoxBtn",
                                      GemBoxBtnTxt = "Panel/GemBox/GemBoxBtn/GemBoxBtnTxt";
  };
  static const std::vector<Layout::Entry<MainTaskWindow>>& Table();
  static MainTaskWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close, Goto, GetReward, GetRewardDouble, GemBoxBtn;
  engine::Handle<engine::Text> Title, MainTaskInfo, MainTaskProgress, RewardNum, GotoTxt, GetRewardTxt,
      GetRewardDoubleTxt, GemBoxTxt, GemBoxBtnTxt, tAllDone;
  engine::Handle<engine::Image> MainTaskProgressImg, RewardIcon;
  engine::Handle<engine::GameObject> viewTaskInfo, viewTaskAllDone, RewardGo, GemBox;

  // The task view (Flushed) and the gem box.
  void Refresh() override;
  void OnGoto();
  void OnGetReward();
  void OnGetRewardDouble();
  // Claims the daily advert gems.
  void ClickGetReward();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
