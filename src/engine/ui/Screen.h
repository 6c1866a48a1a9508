// The headless screen: its size in pixels and the safe area (the part not covered by notches), both settable.
#pragma once

namespace engine {

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  float centerX() const { return x + width / 2; }
  float centerY() const { return y + height / 2; }
  // Edges count as inside, so a point on the border of two nodes hits both.
  bool contains(float px, float py) const { return px >= xMin() && px <= xMax() && py >= yMin() && py <= yMax(); }
  bool operator==(const Rect&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Also resets the safe area to the whole screen.
  static void setSize(int width, int height);
  static Rect safeArea();
  static void setSafeArea(Rect area);
  // Back to 1080 x 1920 with no notch.
  static void reset();
};

}  // namespace engine
