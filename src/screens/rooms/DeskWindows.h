// The windows of the staffed desks: the registration window (the lobby's registration desk and every dormitory
// check-in desk) and its twin, the dressing room window. One row per staff slot hires the next slot's clerk or
// raises a hired clerk's level; above the rows, the customers per minute; every row shows its queue, refreshed
// every 0.5 s while shown. Desks whose staff changed are reported once, as BaseAddNewStaff, on close.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/BuildingWindow.h"
#include "kit/ChangeList.h"
#include "kit/FloatInCome.h"
#include "kit/Layout.h"

// One staff slot of the shown desk; the same row serves slot Index of whatever building the window shows.
class RegistrationLockerRoomItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view Lv = "viewUnlock/Lv", Name = "Name", ServerPeopleNum = "ServerPeopleNum",
                                      QueuePeopleNum = "Queue/QueuePeopleNum", QueueBg = "Queue",
                                      LvUpBtn = "viewUnlock/LvUpBtn", LvUpCost = "viewUnlock/LvUpBtn/LvUpCost",
                                      LvUpMax = "viewUnlock/LvUpMax", AddNewBtn = "viewLock/AddNewBtn",
                                      AddNewCost = "viewLock/AddNewBtn/AddNewCost", RongYaoInfo = "RongYaoInfo",
                                      RongYaoNum = "RongYaoInfo/RongYaoNum", viewLock = "viewLock",
                                      viewUnlock = "viewUnlock", taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<RegistrationLockerRoomItem>>& Table();
  // The queue backgrounds: below the queue's cap, at it.
  static constexpr std::string_view QueueBgSprite[2] = {"queue_normal", "queue_full"};

  int Index = 0, BuildGroup = 0, StaffGroup = 0, StaffLv = 0;
  engine::Handle<engine::Text> Lv, Name, Name2, ServerPeopleNum, QueuePeopleNum, LvUpCost, AddNewCost, RongYaoNum;
  engine::Handle<engine::Image> Icon, QueuePeopleNumBg;
  engine::Handle<engine::GameObject> viewLock, viewUnlock, LvUpMax, RongYaoInfo, taskFinger;
  engine::Handle<ButtonEx> LvUpBtn, AddNewBtn;
  engine::Handle<FloatInCome> FloatInComeTemplate;

  // Draws the slot of the building.
  void Flushed(int buildGroup);
  void RefurshQueueNum(int buildGroup, int queueNum);

 protected:
  void onDisabled() override;
};

// What the two windows share: the rows, the throughput, the queue refresh and the change list.
template <class T>
class DeskWindow : public BuildingWindow<T> {
 public:
  static constexpr std::string_view ItemsContent = "Panel/ItemListPanel/Scroll View/Viewport/Content";
  // Row k under the window.
  static std::string RowPath(int k);

  static inline ChangeList BuildGroups;
  static void ResetStatics() { BuildGroups.Clear(); }

  int BuildID = 0, _taskType = 0, _taskTargetIndex = 0;
  std::vector<engine::Handle<RegistrationLockerRoomItem>> Items;

  // The soldiers waiting at each row's desk, at once and every 0.5 s while shown.
  void RefurshQueue();

 protected:
  static constexpr int Rows = 3;
  // The rows under the window built by BuildWindow; each row's buttons hire and raise through the window.
  void BuildRows();
  void OnLvUp(int row);
  void OnAddNew(int row);
  // Queue k of the shown desk.
  virtual int QueueOf(int k) const = 0;

  void RefreshTaskFinger();
  void OnShowSetData(const WindowArgs& args) override;
  void WindowShowed() override;
  void WindowHided() override;
  void OnBeforeHide(const WindowArgs& args) override;
};

class RegistrationWindow : public DeskWindow<RegistrationWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", AllTitle = "Panel/Header/AllTitle",
                                      RegistrationGo = "Panel/RegistrationGo",
                                      BaoMingFei = "Panel/RegistrationGo/BaoMingFei",
                                      Desc = "Panel/RegistrationGo/Desc", BaoMingLv = "Panel/RegistrationGo/BaoMingLv",
                                      RoomManagerGo = "Panel/RoomManagerGo", tCheck = "Panel/RoomManagerGo/tCheck",
                                      viewDormFull = "Panel/RoomManagerGo/viewDormFull",
                                      tRegister = "Panel/RoomManagerGo/tRegister";
  };
  static const std::vector<Layout::Entry<RegistrationWindow>>& Table();
  static constexpr int LinkedRooms = 3;

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> AllTitle, Title, TitleRoom, BaoMingFei, Desc, BaoMingLv, tCheck, tRegister;
  engine::Handle<engine::GameObject> RegistrationGo, RoomManagerGo, viewDormFull;
  std::vector<engine::Handle<engine::GameObject>> ItemGo;
  std::vector<engine::Handle<engine::Text>> Title1, Number1;

  // The registration desk's customers per minute, whatever desk the window shows.
  double GetRatio() const;
  // The desk, its linked rooms, its rows and its throughput: after a purchase, on gold and honor changes while
  // shown.
  void Refresh() override;
  void RefreshInfoState();
  void RefreshDormState();

  static RegistrationWindow* Build(engine::GameObject& lists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  int QueueOf(int k) const override;
};

class DressingRoomWindow : public DeskWindow<DressingRoomWindow> {
 public:
  struct Path {
    static constexpr std::string_view Close = "Panel/Header/Close", HuanZhuangXiaoLv = "Panel/HuanZhuangXiaoLv";
  };
  static const std::vector<Layout::Entry<DressingRoomWindow>>& Table();

  engine::Handle<ButtonEx> Close;
  engine::Handle<engine::Text> HuanZhuangXiaoLv;

  double GetRatio() const;
  // The rows, after a purchase; the throughput is written on opening only.
  void Refresh() override;

  static DressingRoomWindow* Build(engine::GameObject& lists);

 protected:
  void onStarted() override;
  void OnShowSetData(const WindowArgs& args) override;
  // The rows do not follow the balance.
  void OnDataModifyNotify(ChangeNotifys) override {}
  int QueueOf(int k) const override;
};
