// The seven-day sign-in: the day cards (claimed, next, locked) and, while today's day is due, the plain and the
// advert-doubled claim. Opens by itself at most once per run when a day is due; the HUD's button opens it too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class SignInItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view tName = "tName", tReward = "tReward", viewLock = "viewLock",
                                      viewFinish = "viewFinish";
  };
  static const std::vector<Layout::Entry<SignInItem>>& Table();

  int groupDay = 0;
  engine::Handle<engine::Text> tName, tReward;
  engine::Handle<engine::GameObject> viewLock, viewFinish;

  void Refresh();
};

class SignInWindow : public BaseWindow<SignInWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title", Days = "Panel/Days",
                                      viewButton = "Panel/viewButton", GetBtn = "Panel/viewButton/GetBtn",
                                      GetTxt = "Panel/viewButton/GetBtn/GetTxt", AdsBtn = "Panel/viewButton/AdsBtn",
                                      AdsTxt = "Panel/viewButton/AdsBtn/AdsTxt";
  };
  static const std::vector<Layout::Entry<SignInWindow>>& Table();
  static SignInWindow* Build(engine::GameObject& windowLists);
  // A day's card under Days.
  static std::string CardPath(int day);

  // Shown once in this run, automatically or by hand.
  static inline bool OpenGameAutoShow = false;
  static void ResetStatics() { OpenGameAutoShow = false; }
  // Opens the window when a day is due, the sign-in icon is unlocked, no guide step runs and it has not been
  // shown in this run.
  static void AutoOpenShowSignIn();

  engine::Handle<ButtonEx> Close, GetBtn, AdsBtn;
  engine::Handle<engine::Text> Title, GetTxt, AdsTxt;
  engine::Handle<engine::GameObject> viewButton;
  std::vector<engine::Handle<SignInItem>> signItemList;

  void Refresh() override;
  void ClickGetReward(bool byAdvert);
  void ClickAdsGet();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void OnDataModifyNotify(ChangeNotifys) override {}
};
