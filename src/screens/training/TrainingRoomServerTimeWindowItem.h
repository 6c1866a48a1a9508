// The classroom's service-time dial: the study time with the teacher's speed-up, the dial of the stage's levels and
// the next level's price.
#pragma once

#include <string_view>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/FloatInCome.h"
#include "kit/Layout.h"

class TrainingRoomWindow;

class TrainingRoomServerTimeWindowItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view LvUpBtn = "LvUpBtn", ProgressImg = "ProgressImg", TimeTxt = "TimeTxt",
                                      taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<TrainingRoomServerTimeWindowItem>>& Table();
  // The dial on `root`: its table, the radial fill, the gain label and its button.
  static TrainingRoomServerTimeWindowItem* Create(engine::GameObject& root);

  engine::Handle<engine::Image> ProgressImg;
  engine::Handle<engine::Text> TimeTxt, CostNum;
  engine::Handle<ButtonEx> LvUpBtn;
  engine::Handle<engine::GameObject> FinishImg, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, redrawn after a purchase.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void LvUpOnClick();

 protected:
  void onStarted() override;
  void onDisabled() override;
};
