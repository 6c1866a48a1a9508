// The toast: a short line for refusals and shortages that pops in, stays 2.5 s and folds away. Every toast is a
// copy of the template object that carries this component; a tap closes it early.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/presentation/Tween.h"
#include "engine/ui/Ui.h"

enum class TitleIconEnum { NONE = -1, COINS = 0, GEMS = 1, SOLIDERSOUL = 2, RUNNS = 3, HONRO = 4 };
enum class InfoIconEnum { NONE = -1, COINS = 0, GEMS = 1, SOLIDERSOUL = 2, RUNNS = 3, HONRO = 4 };

class GameTips : public engine::Component {
 public:
  static GameTips* Instance;  // the template

  engine::Handle<engine::GameObject> Title, Info;
  engine::Handle<engine::Text> TitleTxt, InfoTxt;
  engine::Handle<engine::Image> TitleIcon, InfoIcon;
  engine::Handle<engine::Button> SelfBtn;
  std::vector<std::string> TitleSprite, InfoSprite;  // indexed by the icon enumerations
  engine::Sequence Sequence;                         // this copy's show-and-hide

  ~GameTips() override;

  // Stores where toasts go (the interface canvas of the UI manager) and publishes this object as the template.
  void SetUIManager(engine::GameObject* canvas);
  // One toast through the template; nothing (a warning) before there is one.
  static void ShowGameTips(std::string_view title, std::string_view info, TitleIconEnum titleIcon,
                           InfoIconEnum infoIcon);
  // Closes a copy early: its x scale to 0 in 0.2 s, then it goes.
  static void DestorySelf(GameTips* copy);

  static constexpr double PopSeconds = 0.2;
  static constexpr double StaySeconds = 2.5;

 protected:
  void onCloned(const engine::CloneMap& map) override;
  void onDestroyed() override;

 private:
  GameTips* ShowTips(std::string_view title, std::string_view info, TitleIconEnum titleIcon, InfoIconEnum infoIcon);
  engine::Handle<engine::GameObject> canvas_;
};
