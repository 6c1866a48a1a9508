// The floating "+gain" label an upgrade item shows over itself: it scales in over 0.5 s, starts rising 80 units
// 0.2 s after it appears, takes 0.8 s to rise and then runs its action (the copy destroys itself).
#pragma once

#include <functional>
#include <string>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class FloatInCome : public engine::Component {
 public:
  static constexpr float RiseUnits = 80;
  static constexpr double ScaleSeconds = 0.5;
  static constexpr double RiseDelay = 0.2;
  static constexpr double RiseSeconds = 0.8;

  engine::Handle<engine::Text> Number;
  std::function<void()> Action;

  void SetDataTODisplay(const std::string& text, std::function<void()> onDone);
  void MoveSelf();
  // Lowers the label by 150 units and sets its scale to zero.
  void Reset();

  // Copies the item's inactive template under the item, at the template's world position, and shows "+" and the
  // short form of the gain (truncated to a whole number); the copy destroys itself when its rise ends.
  static FloatInCome* Show(const FloatInCome& templ, engine::GameObject& item, double gain);
  // A template: a label node "Number" under an inactive object named "FloatInCome".
  static FloatInCome* BuildTemplate(engine::GameObject& parent);

 protected:
  const engine::MethodTable* methodTable() const override;
  void onCloned(const engine::CloneMap& map) override;
};
