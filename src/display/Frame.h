// One frame as flat shapes and texts in window pixels (origin at the top left), in drawing order: the world
// through the main camera, then the UI tree over it. Composing reads the engine only; painting is the backend's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/Looks.h"
#include "engine/ui/Ui.h"

namespace display {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool overlaps(const PixelRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  PixelRect intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

struct DrawItem {
  enum class Kind { Shape, Outline, Text };
  Kind kind = Kind::Shape;
  Shape shape = Shape::Rect;
  PixelRect rect;
  engine::Color color;
  PixelRect clip;  // nothing outside it shows
  // Filled images: the part shown, by the toolkit's fill methods.
  float fill = 1;
  engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
  bool flip = false;  // figures face left
  std::string text;   // markup removed
  int fontPixels = 0;
  // A name shown on a shape for want of art: painted only when it fits the shape's width.
  bool onlyIfFits = false;
  // What the item was made for (a node's or object's name), for tests and for finding things on screen.
  std::string source;
};

// How the engine's screen maps onto the window: the engine works in screen units of `scale` window pixels'
// worth each way, so a window of w x h pixels is an engine screen of (w * scale) x (h * scale).
struct View {
  int width = 1280;  // window pixels
  int height = 720;
  float scale = 1;  // engine screen units per window pixel
  // The scale at which a reference screen (the game's 1080 x 1920) fits the window whole.
  static View fitting(int width, int height, int referenceWidth, int referenceHeight);
  int screenWidth() const;
  int screenHeight() const;
};

struct Frame {
  std::vector<DrawItem> items;
  int worldItems = 0;     // items[0, worldItems) are the world's
  int skeletonsRead = 0;  // skeletons whose animation the frame read (those inside the view)
  void clear() {
    items.clear();
    worldItems = 0;
    skeletonsRead = 0;
  }
  // Items made for a source, in drawing order.
  std::vector<const DrawItem*> from(std::string_view source) const;
};

class Composer {
 public:
  explicit Composer(Looks looks) : looks_(std::move(looks)) {}
  // Sets the engine's screen to the view's size (the safe area with it) when it differs.
  static void applyView(const View& view);
  // The frame of the running runtime as it stands.
  void compose(const View& view, Frame& out);
  const Looks& looks() const { return looks_; }

  // Smallest text drawn, in window pixels, so that a label shrunk by the scale stays readable.
  static constexpr int kMinFontPixels = 11;

 private:
  struct Context;
  void world(Context& c);
  void ui(Context& c);
  void node(Context& c, engine::GameObject* obj, float alpha, PixelRect clip);
  Looks looks_;
};

// Text without the rich-text tags ("<color=#FFD800>12</color>" -> "12").
std::string plainText(std::string_view text);

}  // namespace display
