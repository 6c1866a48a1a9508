// The tavern window: its counters (the facility panel) and the one bag expansion that opens counters past the
// fifth, offered once five are open and priced as the tavern's row names. The close button tells the tavern's
// guide step.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/Layout.h"
#include "screens/rooms/FacilityPanel.h"

class TavernWindow : public BuildingWindow<TavernWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", TitleTxt = "Panel/Header/TitleTxt",
                                      ExpandGo = "Panel/ExpandGo", ExpandBtn = "Panel/ExpandGo/ExpandBtn",
                                      ExpandNumTxt = "Panel/ExpandGo/ExpandBtn/ExpandNumTxt",
                                      ExpandInfo0 = "Panel/ExpandInfo_0", ExpandInfo1 = "Panel/ExpandGo/ExpandInfo_1",
                                      ExpandInfo2 = "Panel/ExpandInfo_2", Info = "Panel/TavernInfo";
  };
  static const std::vector<Layout::Entry<TavernWindow>>& Table();

  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  int BuildID = 0;
  engine::Handle<ButtonEx> Close, ExpandBtn;
  engine::Handle<engine::Text> TitleTxt, ExpandNumTxt;
  // The texts while the bag is not full, with the offer, and once expanded.
  engine::Handle<engine::GameObject> ExpandGo;
  engine::Handle<engine::Text> ExpandInfo0, ExpandInfo1, ExpandInfo2;
  engine::Handle<FacilityPanel> TavernInfo;

  // Redraws the counters and the expansion: after every purchase, on the balance changes while shown.
  void Refresh() override;
  void OnExpandBag();

  static TavernWindow* Build(engine::GameObject& lists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
  // The expansion is priced in gems.
  bool RefreshesOn(ChangeNotifys kind) const override;
};
