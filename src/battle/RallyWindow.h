// The rally building's window: its name, picture, level and standby capacity now and next, a row per soldier type
// with its level and standby count, the level-up for gems and the way to the battlefield. A soldier row
// (`SoliderItem`) is also the battle menu's dispatch button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "academy/actions/PaidActions.h"
#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

// The rally building's next level, paid in gems whatever the row's currency; a shortage says nothing.
class RallyLevelAction : public PaidAction {
 public:
  explicit RallyLevelAction(int build);
  int Level() const { return level_; }
  int Next() const { return next_; }
  int Highest() const { return highest_; }

 private:
  int level_ = 0, next_ = 0, highest_ = 0;
};

class SoliderItem : public engine::Component {
 public:
  // Under the row "SoliderItem_<group>".
  struct Path {
    static constexpr std::string_view SelfBtn = "SelfBtn", SoliderNum = "SoliderNumGo/SoliderNum",
                                      OtherNumTxt = "OtherNum/OtherNumTxt", SoliderLv = "SoliderLvGo/SoliderLv",
                                      CDMask = "CDMask";
  };
  static const std::vector<Layout::Entry<SoliderItem>>& Table();
  // A row under `content`, its table built and its button bound to `OnClickSolider`.
  static SoliderItem* Create(engine::GameObject& content, int group);

  int Group = 0;
  bool CanClick = true;
  bool IsBattleField = false;
  engine::Handle<engine::Image> HeadIcon, CDMask;
  engine::Handle<engine::Text> SoliderLv, SoliderNum, OtherNumTxt;
  engine::Handle<engine::GameObject> SoliderLvGo, SoliderNumGo, OtherNum;
  engine::Handle<ButtonEx> SelfBtn;

  void SetDate(int group, bool isBattleField);
  void RefreshData();
  void SetCDMark(bool canClick);
  // A press of the battle menu's row; the rally window's rows cannot be pressed.
  void OnClickSolider();
  // Runs after a press has dispatched (the battle menu counts its quota there).
  std::function<bool()> AfterDispatch;

 protected:
  void onDestroyed() override;

 private:
  bool subscribed_ = false;
  // What the head shows while a tutorial step runs: 2, one less a press (no soldier leaves then).
  int _guideCount = 2;
};

class RallyWindow : public BuildingWindow<RallyWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      Title2 = "Panel/Card/Title2", Desc = "Panel/Card/Desc", Icon = "Panel/Card/Icon",
                                      LvTxt = "Panel/Card/LvTxt", LvProgress = "Panel/Card/LvProgress",
                                      CurrentNumber = "Panel/Card/CurrentNumber", NextNumber = "Panel/Card/NextNumber",
                                      LvUpBtn = "Panel/Buttons/LvUpBtn", LvUpCost = "Panel/Buttons/LvUpBtn/LvUpCost",
                                      FinishGo = "Panel/Buttons/FinishGo", FightingBtn = "Panel/Buttons/FightingBtn",
                                      Content = "Panel/Content";
  };
  static const std::vector<Layout::Entry<RallyWindow>>& Table();
  static std::string RowPath(int group);

  // Buildings raised while the window is open, reported as BuilderLvUp when it starts to close.
  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  int BuildGroup = 10;
  engine::Handle<ButtonEx> Close, LvUpBtn, FightingBtn;
  engine::Handle<engine::Text> Title, Title2, Desc, LvTxt, CurrentNumber, NextNumber, LvUpCost;
  engine::Handle<engine::Image> Icon, LvProgress;
  engine::Handle<engine::GameObject> FinishGo, Content;
  std::vector<engine::Handle<SoliderItem>> SoliderItems;
  // One picture per look of the building.
  std::vector<std::string> IconSprites{"rally_0", "rally_1", "rally_2"};

  // Redraws everything the window shows from the save and the tables.
  void Refresh();
  void OnLvUpClick();
  void OnFightingClick();

  static RallyWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  // Gems gained while open enable nothing until the window is filled again.
  void OnDataModifyNotify(ChangeNotifys) override {}
};
