// Touch marks of the game scene: each press of the screen shows a pooled mark under the finger for a second.
#pragma once

#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Handle.h"

class ClickScreenMgr : public engine::Component {
 public:
  static constexpr int PoolSize = 10;
  static constexpr double MarkSeconds = 1;
  // The interface camera's canvas space; without it no mark is shown.
  engine::Handle<engine::GameObject> mCamera;
  engine::Handle<engine::GameObject> effClick;
  std::vector<engine::Handle<engine::GameObject>> effList;

 protected:
  void onStarted() override;
  void onUpdate() override;

 private:
  engine::Routine ShowMark();
};
