// The egg-break uses: a free start (then a 30-minute cooldown, ticking once a second while shown) or a start by
// advert that skips the cooldown. It pays nothing itself: it spends uses and closes.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "core/windows/BaseWindow.h"
#include "engine/kernel/Handle.h"
#include "engine/kernel/Routine.h"
#include "engine/ui/Ui.h"
#include "kit/Layout.h"

class ADEggBrokenWindow : public BaseWindow<ADEggBrokenWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", Title = "Panel/Header/Title",
                                      UseCount = "Panel/UseCount", StartTime = "Panel/StartTime",
                                      Begin = "Panel/Buttons/Begin", BeginAd = "Panel/Buttons/BeginAd";
  };
  static const std::vector<Layout::Entry<ADEggBrokenWindow>>& Table();
  static ADEggBrokenWindow* Build(engine::GameObject& windowLists);

  engine::Handle<ButtonEx> Close, Begin, BeginAd;
  engine::Handle<engine::Text> UseCount, StartTime;

  void Refresh();
  void OnBegin();
  void OnShowAd();

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void WindowHided() override;
  void OnDataModifyNotify(ChangeNotifys) override {}

 private:
  void ShowCooldown();
  engine::Routine TimeCDCoroutine();
  engine::RoutineHandle tick_;
};
