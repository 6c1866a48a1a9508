/*
 * Turns SDL events into calls on the engine's input, camera and screen. The stored view links the
 * cases: a resize replaces it, and later pointer positions are converted with its new scale. A
 * press flag ties drags and the release to a left press accepted earlier.
 */
#include "display/Events.h"

#include <cmath>

#include "engine/presentation/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace display {

engine::Vec2 EventPump::toScreen(int x, int y) const {
  // The half aims at the pixel's centre, and y flips because SDL counts from the top. At scale 2
  // and a window height of 100, pixel (0, 0) becomes (1, 199).
  return {(float(x) + 0.5f) * view_.scale, float(view_.screenHeight()) - (float(y) + 0.5f) * view_.scale};
}

EventResult EventPump::handle(const SDL_Event& e, int referenceWidth, int referenceHeight) {
  switch (e.type) {
    case SDL_QUIT:
      return EventResult::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return EventResult::Quit;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        View v = View::fitting(e.window.data1, e.window.data2, referenceWidth, referenceHeight);
        // SDL can send both size events for one resize; the second finds the size unchanged and
        // stops here.
        if (v.width == view_.width && v.height == view_.height) return EventResult::None;
        view_ = v;
        // A desktop window has no notch: the safe area is the whole screen.
        Composer::applyView(view_);
        if (auto* cam = engine::Camera::main())
          if (auto* touch = cam->getComponent<engine::TouchCamera>()) touch->boundaryRecompute();
        return EventResult::Resized;
      }
      return EventResult::None;
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens send their own mouse events as well; the finger events are not used.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return EventResult::None;
      down_ = true;
      engine::Input::press(toScreen(e.button.x, e.button.y), 0);
      return EventResult::None;
    case SDL_MOUSEMOTION:
      if (down_) engine::Input::moveTo(toScreen(e.motion.x, e.motion.y), 0);
      return EventResult::None;
    case SDL_MOUSEBUTTONUP:
      // Without an accepted press there is nothing to release.
      if (e.button.button != SDL_BUTTON_LEFT || !down_) return EventResult::None;
      down_ = false;
      engine::Input::release(toScreen(e.button.x, e.button.y), 0);
      return EventResult::None;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.y == 0) return EventResult::None;
      auto* cam = engine::Camera::main();
      auto* touch = cam ? cam->getComponent<engine::TouchCamera>() : nullptr;
      if (!touch || !touch->enabled()) return EventResult::None;
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      // Notches multiply: two at once give 0.9 * 0.9 = 0.81 of the zoom, and one the other way
      // divides by 0.9.
      touch->setCamZoom(touch->camZoom() * std::pow(kWheelZoom, float(notches)));
      return EventResult::None;
    }
    default:
      return EventResult::None;
  }
}

}  // namespace display
