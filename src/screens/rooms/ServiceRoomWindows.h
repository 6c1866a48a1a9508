// The dormitory and dining hall windows: the building's name, its facility panel, its seat panel and its
// service-time panel. The dormitory window steps to the neighbouring built dormitory with its arrows. Buildings
// whose facilities or seats changed are reported once, as BuilderLvUp, when the window starts to close.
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
#include "screens/rooms/SeatPanels.h"

template <class T>
class ServiceRoomWindow : public BuildingWindow<T> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", TitleTxt = "Panel/Header/TitleTxt",
                                      LeftBtn = "Panel/Header/LeftBtn", RightBtn = "Panel/Header/RightBtn";
  };

  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  int BuildID = 0;
  int _taskType = 0;
  engine::Handle<ButtonEx> Close, LeftBtn, RightBtn;
  engine::Handle<engine::Text> TitleTxt;
  engine::Handle<FacilityPanel> Info;
  engine::Handle<SeatPanel> Seat;
  engine::Handle<ServerTimePanel> ServerTime;

  // Draws the title and the three panels for BuildID: after a purchase, on gold and honor changes while shown.
  void Refresh() override;
  void RefreshTaskFinger();
  static const std::vector<Layout::Entry<ServiceRoomWindow>>& Table();

 protected:
  // The window and its three panels, named after the building kind ("Dormitory" or "DiningHall").
  static T* BuildRoom(engine::GameObject& lists, std::string_view name, std::string_view kind, FacilityPanelKind panel,
                      bool pairs);

  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  void OnBeforeHide(const WindowArgs& args) override;
};

class DormitoryWindow : public ServiceRoomWindow<DormitoryWindow> {
 public:
  // Every dormitory of the building table, in table order.
  std::vector<int> Room;

  void OnLeftBtnClick() { Browse(-1); }
  void OnRightBtnClick() { Browse(+1); }

  static DormitoryWindow* Build(engine::GameObject& lists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;

 private:
  // The neighbour in that direction, when it is built; the arrows never skip an unbuilt dormitory.
  void Browse(int step);
};

class DiningHallWindow : public ServiceRoomWindow<DiningHallWindow> {
 public:
  static DiningHallWindow* Build(engine::GameObject& lists);
};
