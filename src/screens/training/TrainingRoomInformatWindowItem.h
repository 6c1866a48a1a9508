// The classroom's level card: the level and its bar, tuition and success odds, the facility the level reaches,
// the honor requirement and the level-up button with its price.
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

class TrainingRoomInformatWindowItem : public engine::Component {
 public:
  struct Path {
    static constexpr std::string_view LvUpBtn = "LvUpBtn", InfoBtn = "InfoBtn", Texts = "Texts",
                                      sProgress = "Texts/sProgress", taskFinger = "taskFinger";
  };
  static const std::vector<Layout::Entry<TrainingRoomInformatWindowItem>>& Table();
  // The card on `root`: its table, the progress slider, the gain label and its button.
  static TrainingRoomInformatWindowItem* Create(engine::GameObject& root);

  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Text> Title, Desc, XueFei, LvUpTxt, ProgressTxt, LvUpCostTxt, LvUpBtnTxt, NeedHonorTxt,
      NextInCome;
  engine::Handle<engine::Slider> sProgress;
  engine::Handle<ButtonEx> LvUpBtn, InfoBtn;
  engine::Handle<engine::GameObject> FinishImg, HonorGo, NextInComeGo, taskFinger;
  engine::Handle<FloatInCome> FloatInComeTemplate;
  // The window the item sits in, redrawn after a purchase.
  engine::Handle<TrainingRoomWindow> Owner;
  int BuildID = 0;

  void SetData(int buildID);
  void OnLvUpClick();

 protected:
  void onStarted() override;
  void onDisabled() override;
};
