/*
 * Moves a picture by the change in gyroscope attitude since the previous update, scaled and
 * limited separately for x and y. The last attitude is kept between updates as the base of the
 * next difference.
 */
#include "core/widgets/GravityAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/GameObject.h"
#include "engine/presentation/Device.h"

float GravityAnimation::Tool(float value, float max, float min) {
  if (value >= max) return max;
  if (value <= min) return min;
  return value;
}

void GravityAnimation::onStarted() { engine::Device::setGyroEnabled(true); }

float GravityAnimation::Axis(float p, float now, float last, float max, float min, bool reverse, float& mean) const {
  if (std::abs(last - now) < range) return p;
  // With bounds of 30 and -30 and a section of 0.3 this is 60 / 0.3 = 200 units per unit of tilt.
  mean = (max - min) / section;
  const float d = (now - last) * mean;
  return Tool(reverse ? p + d : p - d, max, min);
}

void GravityAnimation::onUpdate() {
  const auto attitude = engine::Device::gyroAttitude();
  const float x = std::clamp(attitude.x, -1.0f, 1.0f);
  const float y = std::clamp(attitude.y, -1.0f, 1.0f);
  const auto p = transform().localPosition();
  const float nx = Axis(p.x, x, lastAttitude.x, maxX, minX, isReverseX, meanX);
  const float ny = Axis(p.y, y, lastAttitude.y, maxY, minY, isReverseY, meanY);
  transform().setLocalPosition({nx, ny, p.z});
  lastAttitude = {x, y, 0};
}
