// The amount label of a flying-icon burst: a plus sign and the amount beside the currency's icon.
#pragma once

#include <string>
#include <vector>

#include "data/economy/GameServices.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"

class FlyIconCtr : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> imgIcon;  // one per IconType, in value order
  engine::Handle<engine::Text> tValue;
  double AnimSeconds = 1.5;  // the label's own animation, which ends in FinishAnim

  void SetData(IconType type, const std::string& amount);
  void FinishAnim();

 protected:
  void onCloned(const engine::CloneMap& map) override;
  const engine::MethodTable* methodTable() const override;
};
