// The popups around soldier types. WarriorUnlockWindow shows a type the academy has produced for the first time
// (the academy's NewSoldierAnnouncer opens it with [type]): it unlocks the type, reveals it after a short delay and,
// when closed, sends the trail of light to the HUD. WarriorGloryWindow plays its intro and then loops;
// NewSoldierWindow is a frame with a name and a text that nothing fills.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Skeleton.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class WarriorUnlockWindow : public BaseWindow<WarriorUnlockWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Close", skeletonSoldier = "Panel/skeletonSoldier",
                                      effNewSoldier = "Panel/effNewSoldier", viewInfo = "Panel/viewInfo",
                                      InfoTxt = "Panel/viewInfo/InfoTxt", DescTxt = "Panel/viewInfo/DescTxt",
                                      tInfo = "Panel/viewInfo/tInfo";
  };
  // The reveal: the effect after the first wait, the text and the backdrop's close after the second.
  static constexpr double RevealDelay = 0.1, RevealLength = 0.27;

  static const std::vector<Layout::Entry<WarriorUnlockWindow>>& Table();
  static WarriorUnlockWindow* Build(engine::GameObject& windowLists);

  int SoldierGroup = 0;
  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> InfoTxt, DescTxt, tInfo;
  engine::Handle<engine::GameObject> skeletonObj, effNewSoldier, viewInfo;
  engine::Handle<engine::SkeletonGraphic> skeletonSoldier;

  // The type's name, description and tip.
  void Refresh() override;

 protected:
  void onStarted() override;
  bool AcceptArgs(const WindowArgs& args, std::string& why) const override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  engine::Routine Reveal();
  void SetSkin(int skin);
};

class WarriorGloryWindow : public BaseWindow<WarriorGloryWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Close", SkAnimation = "Panel/SkAnimation";
  };
  static const std::vector<Layout::Entry<WarriorGloryWindow>>& Table();
  static WarriorGloryWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::GameObject> SkAnimationObj;
  engine::Handle<engine::SkeletonGraphic> SkAnimation;

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};

class NewSoldierWindow : public BaseWindow<NewSoldierWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Close", SoldierName = "Panel/SoldieLabel/SoldierName",
                                      SoldierInfo = "Panel/SoldierInfo";
  };
  static const std::vector<Layout::Entry<NewSoldierWindow>>& Table();
  static NewSoldierWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> SoldierName, SoldierInfo;

 protected:
  void onStarted() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
