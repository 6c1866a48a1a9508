// The double-income boost and the daily advert gem box. Each watched advert adds boost seconds (capped); the stock
// counts down in the offers' manager whether or not this window is shown, and the window redraws it once a
// second while shown. A bought online-income package replaces the boost: the watch button is disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class DoubleIncomeWindow : public BaseWindow<DoubleIncomeWindow> {
 public:
  static constexpr double FingerEverySeconds = 60, FingerShownSeconds = 5;
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      skeletonIcon = "Panel/Boost/skeletonIcon",
                                      imgTimeProgress = "Panel/Boost/imgTimeProgress",
                                      tDoubleIncomeTime = "Panel/Boost/tDoubleIncomeTime",
                                      tAddition = "Panel/Boost/tAddition", tAdditionTime = "Panel/Boost/tAdditionTime",
                                      btDoubleIncome = "Panel/btDoubleIncome", skeletonFinger = "Panel/skeletonFinger",
                                      transTips = "Panel/transTips", btShowShop = "Panel/btShowShop",
                                      imgRewardProgress = "Panel/GemBox/imgRewardProgress",
                                      imgBack = "Panel/GemBox/imgBack", btGetReward = "Panel/GemBox/btGetReward",
                                      rewardGemNum = "Panel/GemBox/btGetReward/rewardGemNum",
                                      objMark = "Panel/GemBox/objMark",
                                      skeletonFinishFinger = "Panel/GemBox/skeletonFinishFinger",
                                      Marks = "Panel/GemBox/Marks";
  };
  // The step mark of the i-th advert of the day, under Path::Marks.
  static std::string MarkPath(int i);
  static const std::vector<Layout::Entry<DoubleIncomeWindow>>& Table();
  static DoubleIncomeWindow* Build(engine::GameObject& windowLists);

  // The step bar's fill after n adverts, for n = 1 to 6.
  static constexpr float rewardProgressFills[6] = {0.1f, 0.28f, 0.46f, 0.64f, 0.82f, 1.0f};

  engine::Handle<ButtonEx> Close, btDoubleIncome, btShowShop, btGetReward;
  engine::Handle<engine::Text> Title, tDoubleIncomeTime, tAddition, tAdditionTime, rewardGemNum;
  engine::Handle<engine::Image> imgTimeProgress, imgRewardProgress, imgBack, skeletonIcon;
  engine::Handle<engine::GameObject> skeletonFinger, transTips, objMark, skeletonFinishFinger, Marks;
  std::string _tempAnim;  // the icon's look now

  void Refresh();
  void RefreshData();  // the gem box
  void ClickWatchAds();
  void ClickGetReward();
  void ClickShowShop();
  void ShowFinger();
  void CloseFinger();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
  const engine::MethodTable* methodTable() const override;

 private:
  void CreateTips();
  engine::Routine Redraw();
  engine::RoutineHandle redraw_;
  bool fingerStopped_ = false;
};
