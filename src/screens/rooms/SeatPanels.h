// The seat panel and the service-time panel of a dormitory or a dining hall: the next bed (or pair of places) and
// the next service-time level, each for gold, with the main task's finger and the floating gain.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/ChangeList.h"
#include "kit/FloatInCome.h"
#include "kit/Layout.h"

class SeatPanel : public engine::Component {
 public:
  static constexpr int Slots = 4;
  struct Path {
    static constexpr std::string_view TitleTxt = "TitleTxt", AddNewSeatBtn = "AddNewSeatBtn",
                                      CostNumTxt = "AddNewSeatBtn/CostNumTxt", FinishImg = "FinishImg",
                                      taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<SeatPanel>>& Table();
  static std::string SlotPath(int k, bool unlocked);
  // Built under `parent` as a node of that name; a dining hall's seat is a pair of places.
  static SeatPanel* Create(engine::GameObject& parent, std::string_view name, bool pairs);

  bool Pairs = false;
  int BuildID = 0;
  engine::Handle<engine::Text> TitleTxt, CostNumTxt;
  std::vector<engine::Handle<engine::GameObject>> SeatItemsLocked, SeatItemsUnLocked;
  engine::Handle<ButtonEx> AddNewSeatBtn;
  engine::Handle<engine::GameObject> FinishImg, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // Set by the owning window: its change list, and its redraw after a purchase.
  ChangeList* Changes = nullptr;
  std::function<void()> Flushed;

  void SetData(int buildID);
  void OnAddNewSeat();

 protected:
  void onDisabled() override;
};

class ServerTimePanel : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view ProgressImg = "ProgressImg", effHandle = "ProgressImg/effHandle",
                                      TimeTxt = "TimeTxt", LvUpBtn = "LvUpBtn", CostNum = "LvUpBtn/CostNum",
                                      FinishImg = "FinishImg", taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<ServerTimePanel>>& Table();
  static ServerTimePanel* Create(engine::GameObject& parent, std::string_view name);

  int BuildID = 0;
  engine::Handle<engine::Image> ProgressImg;
  engine::Handle<engine::GameObject> effHandle, FinishImg, taskFinger;
  engine::Handle<engine::Text> TimeTxt, CostNum;
  engine::Handle<ButtonEx> LvUpBtn;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // Set by the owning window: its redraw after a purchase.
  std::function<void()> Flushed;

  void SetData(int buildID);
  void LvUpOnClick();
  // The dial's handle on its circle of radius 120: at the top for 0, clockwise as p grows.
  void SetEffHandlePos(float p);

 protected:
  void onEnabled() override;
  void onDisabled() override;
};
