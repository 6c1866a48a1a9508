// A picture that shifts with the tilt of the phone, within bounds set on the scene object. A tilt that changes by
// less than `range` between two frames never moves it.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/values/Vector.h"

class GravityAnimation : public engine::Component {
 public:
  bool isReverseX = false, isReverseY = false;  // follow the tilt instead of moving against it
  float maxX = 0, minX = 0, maxY = 0, minY = 0;
  float range = 0.01f;   // smallest change of tilt per frame that moves the picture
  float section = 0.3f;  // tilt change that spans a whole bound
  engine::Vec3 lastAttitude{};
  float meanX = 0, meanY = 0;

  // `value` limited to the bounds, the maximum tested first.
  static float Tool(float value, float max, float min);

 protected:
  void onStarted() override;
  void onUpdate() override;

 private:
  float Axis(float p, float now, float last, float max, float min, bool reverse, float& mean) const;
};
