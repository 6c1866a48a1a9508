// Window events into the engine: the wheel zooms the touch camera, a resize changes the screen and its safe area,
// closing asks to quit, a drag pans the camera; clicks are in the composer's test, where they meet the drawing.
#include "display/Events.h"

#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;
using display::EventPump;
using display::EventResult;
using display::View;

struct CameraScene {
  Runtime rt;
  TouchCamera* touch = nullptr;
  CameraScene() {
    display::Composer::applyView(View{1000, 500, 2});
    auto* c = GameObject::create("Main Camera");
    c->setTag("MainCamera");
    c->addComponent<Camera>();
    c->addComponent<TouchInputController>();
    touch = c->addComponent<TouchCamera>();
    touch->boundaryMin = {-100, -100};
    touch->boundaryMax = {100, 100};
    touch->setCamZoom(8);
    rt.step(1.0 / 60);
  }
  ~CameraScene() { Screen::reset(); }
};

SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

TEST(EventPump, TheWheelZoomsWithinTheCamerasLimits) {
  CameraScene s;
  EventPump pump(View{1000, 500, 2});
  pump.handle(Wheel(1), 1080, 1920);
  EXPECT_NEAR(s.touch->camZoom(), 8 * EventPump::kWheelZoom, 1e-5);
  pump.handle(Wheel(-2), 1080, 1920);
  EXPECT_NEAR(s.touch->camZoom(), 8 / EventPump::kWheelZoom, 1e-4);
  for (int i = 0; i < 50; ++i) pump.handle(Wheel(1), 1080, 1920);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), s.touch->camZoomMin);
  s.touch->setEnabled(false);
  pump.handle(Wheel(-3), 1080, 1920);
  EXPECT_FLOAT_EQ(s.touch->camZoom(), s.touch->camZoomMin);  // a disabled camera is not zoomed
}

TEST(EventPump, AResizeRefitsTheScreenAndItsSafeArea) {
  CameraScene s;
  Screen::setSafeArea({0, 40, 1000, 900});
  EventPump pump(View{1000, 500, 2});
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 720;
  e.window.data2 = 1280;
  EXPECT_EQ(pump.handle(e, 1080, 1920), EventResult::Resized);
  EXPECT_EQ(pump.view().width, 720);
  EXPECT_FLOAT_EQ(pump.view().scale, 1.5f);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(pump.handle(e, 1080, 1920), EventResult::None);  // the same size again changes nothing
}

TEST(EventPump, ClosingTheWindowAsksToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EventPump pump(View{});
  EXPECT_EQ(pump.handle(quit, 1080, 1920), EventResult::Quit);
  EXPECT_EQ(pump.handle(close, 1080, 1920), EventResult::Quit);
}

TEST(EventPump, ADragWithTheLeftButtonPansTheCamera) {
  CameraScene s;
  EventPump pump(View{1000, 500, 2});
  const Vec2 before = s.touch->center();
  auto mouse = [&](Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    pump.handle(e, 1080, 1920);
    s.rt.step(1.0 / 60);
  };
  // Motion without a pressed button, and the right button, move nothing.
  mouse(SDL_MOUSEMOTION, 600, 250);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEMOTION, 300, 250);
  EXPECT_EQ(s.touch->center(), before);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 250);
  for (int x = 480; x >= 300; x -= 20) mouse(SDL_MOUSEMOTION, x, 250);
  mouse(SDL_MOUSEBUTTONUP, 300, 250);
  // The world follows the mouse: dragged to the left, the camera looks further right.
  EXPECT_GT(s.touch->center().x, before.x + 1);
  EXPECT_NEAR(s.touch->center().y, before.y, 1e-3);
}

}  // namespace
