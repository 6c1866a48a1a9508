/*
 * Builds a gradient mesh from pairs of neighbouring colours and keeps it until its inputs change.
 * Both the late update and a request for the vertices compare the current size, direction and
 * colours with the copies taken at the last build, and rebuild only on a difference or a forced
 * refresh.
 */
#include "core/widgets/MyColorTape.h"

#include <algorithm>
#include <cmath>

MyColorTape::Color32 MyColorTape::ToColor32(engine::Color c) {
  // Rounded to nearest, ties to even (the default rounding mode).
  auto channel = [](float v) { return std::uint8_t(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

const std::vector<MyColorTape::UIVertex>& MyColorTape::Vertices() {
  if (Stale()) Rebuild();
  return vertices_;
}

void MyColorTape::onLateUpdate() {
  if (Stale()) Rebuild();
}

// Rounded to whole units, so a resize from 100.1 to 100.3 does not cause a rebuild.
static engine::Vec2 PixelSize(const MyColorTape& tape) {
  auto* rect = tape.rectTransform();
  if (!rect) return {};
  auto r = rect->rect();
  return {std::round(r.width), std::round(r.height)};
}

bool MyColorTape::Stale() const {
  return dirty_ || builtDirection_ != TapeDirection || builtColors_ != ColorLists || builtSize_ != PixelSize(*this);
}

void MyColorTape::AddVert(float x, float y, engine::Color c) { vertices_.push_back({{x, y, 0}, ToColor32(c)}); }

void MyColorTape::Rebuild() {
  dirty_ = false;
  // The inputs are recorded before the early return below, so an empty mesh also counts as up to
  // date.
  builtDirection_ = TapeDirection;
  builtColors_ = ColorLists;
  builtSize_ = PixelSize(*this);
  // An empty list would get the toolkit's default quad, which is cleared at once like any other mesh.
  vertices_.clear();
  RectSize = builtSize_;
  const auto n = ColorLists.size();
  // A band needs two colours; this also keeps the divisor n - 1 from being zero.
  if (n < 2) return;
  const float width = RectSize.x, height = RectSize.y;
  if (TapeDirection == DrawDirection::Vertical) {
    // Three colours at height 100 give two bands of 50, from 50 to 0 and from 0 to -50.
    const float s = height / float(n - 1);
    float top = height / 2;
    for (std::size_t i = 1; i < n; ++i) {
      AddVert(-width / 2, top, ColorLists[i - 1]);
      AddVert(width / 2, top, ColorLists[i - 1]);
      AddVert(width / 2, top - s, ColorLists[i]);
      AddVert(-width / 2, top - s, ColorLists[i]);
      top -= s;
    }
  } else {
    const float s = width / float(n - 1);
    float left = -width / 2;
    for (std::size_t i = 1; i < n; ++i) {
      AddVert(left, height / 2, ColorLists[i - 1]);
      AddVert(left + s, height / 2, ColorLists[i]);
      AddVert(left + s, -height / 2, ColorLists[i]);
      AddVert(left, -height / 2, ColorLists[i - 1]);
      left += s;
    }
  }
}
