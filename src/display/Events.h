// SDL events into the engine: the mouse's left button is the first finger (press, drag, release through the
// engine's input queue, the path the tests' simulated taps take), the wheel zooms the touch camera, a resize
// changes the screen's size and safe area, and closing the window asks to quit.
#pragma once

#include <SDL.h>

#include "display/Frame.h"

namespace display {

enum class EventResult { None, Quit, Resized };

class EventPump {
 public:
  explicit EventPump(View view) : view_(view) {}
  const View& view() const { return view_; }
  // One event; `reference` is the screen the game is laid out for, which a resized window keeps fitting.
  EventResult handle(const SDL_Event& e, int referenceWidth, int referenceHeight);
  // Window pixels to engine screen units (origin lower left).
  engine::Vec2 toScreen(int x, int y) const;
  // Zoom factor of one wheel notch (below 1 brings the camera closer).
  static constexpr float kWheelZoom = 0.9f;

 private:
  View view_;
  bool down_ = false;
};

}  // namespace display
