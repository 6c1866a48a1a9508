// The special event window: the current event of the rotation with its targets, the player's own figure and the
// reward; accept (event 1), join for a fee (event 2), finish by advert, and collect the result. It keeps nothing of
// its own: every showing draws from the rotation's saved values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

// Declares a window with two event pages under one parent and two result pages under another, plus
// the click handlers for accepting, joining and collecting. Path names the nodes, Table describes
// them as layout rows for this class, and the handle fields give the methods access to the
// widgets. The protected overrides are the base class's hooks for starting, showing and hiding. An
// advert is asked for through PlayAdvert and answered as text in OnAdsComplete. As the figures
// live in the rotation, a change there is seen only after another drawing.
class SpecialEventWindow : public BaseWindow<SpecialEventWindow> {
 public:
  // A struct of its own because the handle fields reuse these names: Path::btFight is a node's
  // path, btFight the widget. Declared side by side in the window class, the two would not
  // compile.
  struct Path {
    // Each path spells out its whole chain of parents, so moving or renaming a node means editing
    // the paths that begin with it. The digits do not always follow the event: tReward1 is on the
    // result page Result1, while the reward text of Event1 is plain tReward.
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Event = "Panel/viewEventParent", Page1 = "Panel/viewEventParent/Event1",
                                      tNeedCombat1 = "Panel/viewEventParent/Event1/tNeedCombat1",
                                      tNeedCombat2 = "Panel/viewEventParent/Event1/tNeedCombat2",
                                      tMyCombat = "Panel/viewEventParent/Event1/tMyCombat",
                                      tReward = "Panel/viewEventParent/Event1/tReward",
                                      tNormalReward = "Panel/viewEventParent/Event1/tNormalReward",
                                      tFastReward = "Panel/viewEventParent/Event1/tFastReward",
                                      viewBtFight = "Panel/viewEventParent/Event1/viewBtFight",
                                      btFight = "Panel/viewEventParent/Event1/viewBtFight/btFight",
                                      btFightLabel = "Panel/viewEventParent/Event1/viewBtFight/btFight/Label",
                                      viewTimeCount = "Panel/viewEventParent/Event1/viewTimeCount",
                                      tTimer = "Panel/viewEventParent/Event1/viewTimeCount/tTimer",
                                      btAdsFight = "Panel/viewEventParent/Event1/btAdsFight",
                                      btAdsFightLabel = "Panel/viewEventParent/Event1/btAdsFight/Label",
                                      Page2 = "Panel/viewEventParent/Event2",
                                      tNeedHonor1 = "Panel/viewEventParent/Event2/tNeedHonor1",
                                      tNeedHonor2 = "Panel/viewEventParent/Event2/tNeedHonor2",
                                      tMyHonor = "Panel/viewEventParent/Event2/tMyHonor",
                                      tReward2 = "Panel/viewEventParent/Event2/tReward2",
                                      viewBtJoin = "Panel/viewEventParent/Event2/viewBtJoin",
                                      btJoin = "Panel/viewEventParent/Event2/viewBtJoin/btJoin",
                                      tJoinCost = "Panel/viewEventParent/Event2/viewBtJoin/btJoin/tJoinCost",
                                      viewTimeCount2 = "Panel/viewEventParent/Event2/viewTimeCount2",
                                      tTimer2 = "Panel/viewEventParent/Event2/viewTimeCount2/tTimer2",
                                      Finish = "Panel/viewFinishParent", Result1 = "Panel/viewFinishParent/Result1",
                                      iRate = "Panel/viewFinishParent/Result1/iRate",
                                      tReward1 = "Panel/viewFinishParent/Result1/tReward1",
                                      btGetReward1 = "Panel/viewFinishParent/Result1/btGetReward1",
                                      btGetReward1Label = "Panel/viewFinishParent/Result1/btGetReward1/Label",
                                      Result2 = "Panel/viewFinishParent/Result2",
                                      tEvent2RewardFinish = "Panel/viewFinishParent/Result2/tEvent2RewardFinish",
                                      tRank = "Panel/viewFinishParent/Result2/tRank",
                                      btGetReward2 = "Panel/viewFinishParent/Result2/btGetReward2",
                                      btGetReward2Label = "Panel/viewFinishParent/Result2/btGetReward2/Label",
                                      btGetReward2Ads = "Panel/viewFinishParent/Result2/btGetReward2Ads",
                                      tGetRewardAds = "Panel/viewFinishParent/Result2/btGetReward2Ads/tGetRewardAds";
  };
  // Handed out by reference, so the rows must outlive the call; WarRewardWindow::Table does this
  // with a function-local static.
  static const std::vector<Layout::Entry<SpecialEventWindow>>& Table();
  static SpecialEventWindow* Build(engine::GameObject& windowLists);
  // The rotation's process-wide state: the pause flag and the countdown's listeners.
  static void ResetStatics();

  // The grade pictures by result grade, 0 (advert) to 3.
  static constexpr const char* spxRate[] = {"event_rate_0", "event_rate_1", "event_rate_2", "event_rate_3"};

  engine::Handle<ButtonEx> close, btFight, btAdsFight, btGetReward1, btJoin, btGetReward2, btGetReward2Ads;
  engine::Handle<engine::GameObject> viewEventParent, viewFinishParent, viewBtFight, viewTimeCount, viewBtJoin,
      viewTimeCount2;
  // The page nodes are numbered from 1 but vectors count from 0, so a page number cannot be used
  // as an index unchanged.
  std::vector<engine::Handle<engine::GameObject>> viewEventList, viewEventFinishList;
  engine::Handle<engine::Text> Title, tTimer, tTimer2, tFastReward, tNormalReward, tNeedCombat1, tNeedCombat2,
      tMyCombat, tReward, tReward1, tNeedHonor1, tNeedHonor2, tMyHonor, tReward2, tRank, tGetRewardAds,
      tEvent2RewardFinish, tJoinCost, btFightLabel, btAdsFightLabel, btGetReward1Label, btGetReward2Label;
  // Belongs to Result1 alone. spxRate holds four names, so a grade has to be within 0 to 3 before
  // it picks one; 4 would read past the array.
  engine::Handle<engine::Image> iRate;

  void Refresh() override;
  void ClickGetTask();
  void ClickJoin();
  void ClickGetReward1();
  // Takes a flag, unlike ClickGetReward1, because Result2 has two collecting buttons, btGetReward2
  // and btGetReward2Ads.
  void ClickGetReward2(bool isAds);
  // The advert's answer: only an earned advert ("success") finishes event 1 or doubles event 2.
  void OnAdsComplete(const std::string& result);

 protected:
  // An override replaces the base step, so BaseWindow's own start runs only if it is called from
  // here.
  void onStarted() override;
  void onEnabled() override;
  void onDisabled() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnBeforeHide(const WindowArgs& args) override;
  void WindowHided() override;
  // The empty body means that a notice of changed data redraws nothing by itself.
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  // Receives the remaining time as finished text and its end as a separate flag, so nothing has to
  // be read back out of the text.
  void ActionHandleTimer(const std::string& text, bool isOver);
  // The flag is needed because event 1 can also be finished by advert, which has a grade picture
  // of its own; ShowEventFinish2 has no such case.
  void ShowEventFinish1(bool isAds);
  void ShowEventFinish2();
  void ShowResultPage(int page);
  // The page is given here, but OnAdsComplete gets only the result text, so the answer alone does
  // not tell which event it belongs to.
  void PlayAdvert(int page);
};
