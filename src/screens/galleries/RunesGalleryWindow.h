// The rune gallery: one card per rune of the chapter, learned in table order with rune essence; a shortfall
// offers the exchange popup, which buys the missing essence for gems from the day's exchanges. The rules are
// LearnRune's and RuneExchange's; levelled runes are announced as RunesLvUp on close.
#pragma once

#include <string>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"

class RunesGalleryWindow;

class RunesItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view LvUpBtn = "LvUpBtn", LvUpCost = "LvUpBtn/LvUpCost", DisableBtn = "DisableBtn",
                                      FinishGo = "FinishGo", LevelTxt = "LevelTxt", AttrTxt = "AttrTxt";
  };
  static const std::vector<Layout::Entry<RunesItem>>& Table();
  int RuneGroup = 0, Index = 0;
  engine::Handle<engine::Text> TitleTxt, LevelTxt, AttrTxt, AttrDescTxt, LvUpCost;
  engine::Handle<engine::Image> Icon, Progress;
  engine::Handle<ButtonEx> LvUpBtn, DisableBtn;
  engine::Handle<engine::GameObject> FinishGo;
  // The gallery of the rune, redrawn after a learning.
  engine::Handle<RunesGalleryWindow> Owner;
  void SetData(int runeGroup);
  void OnRunesItemClick();
  void OnLockedClick() {}
};

class RunesGalleryWindow : public BaseWindow<RunesGalleryWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", RunesNum = "Panel/Header/RunesNum",
                                      List = "Panel/List", Content = "Panel/List/Viewport/Content/Grid",
                                      Change = "runesChangeWindowItem", btChange = "runesChangeWindowItem/btChange",
                                      ChangeClose = "runesChangeWindowItem/btClose",
                                      tChangeCost = "runesChangeWindowItem/btChange/tChangeCost",
                                      tChangeTime = "runesChangeWindowItem/tChangeTime";
  };
  static const std::vector<Layout::Entry<RunesGalleryWindow>>& Table();
  static std::string CardPath(int rune);

  static inline ChangeList RunesGroups;
  static void ResetStatics() { RunesGroups.Clear(); }

  engine::Handle<ButtonEx> Close, btChange, ChangeClose;
  engine::Handle<engine::Text> RunesNum, tInfo, tChangeTime, tChangeCost;
  engine::Handle<engine::GameObject> Content, ChangePopup;
  std::vector<engine::Handle<RunesItem>> RunesItems;
  int _changeRune = 0;

  // The runes count and every rune: after each learning or exchange, on rune changes while shown.
  void Refresh() override;
  void ShowChangeRunes(int rune);
  void ClickChange();
  void ClickClose();

  static RunesGalleryWindow* Build(engine::GameObject& windowLists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  void OnDataModifyNotify(ChangeNotifys kind) override;
};
