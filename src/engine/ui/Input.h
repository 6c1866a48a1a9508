// Simulated input: presses, moves and releases of fingers at screen points or on nodes, queued and delivered in
// the first phase of the next frame. Delivery hits UI nodes (click = press that began on the node and released
// over it) and 2D tap colliders on world objects, and feeds the touch camera.
#pragma once

#include <string>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/LiveSet.h"
#include "engine/kernel/Signal.h"
#include "engine/values/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// A tap area on a world object: a box around the object's position (world units). Only the topmost collider under
// a point (by sorting order) takes a tap, and only when the press began on it and ended over it.
class TapCollider2D : public Component, public detail::LiveSet<TapCollider2D> {
 public:
  Vec2 size{1, 1};
  Vec2 offset{};
  Signal<> tapped;
  bool containsWorld(Vec2 world) const;
};

// Components on a collider's object that want its taps.
class TapHandler {
 public:
  virtual ~TapHandler() = default;
  virtual void onTap() = 0;
};

class Input {
 public:
  static void press(Vec2 screen, int finger = 0);
  // At the centre of a UI node, or at the screen point of a world object through the main camera.
  static void press(GameObject* node, int finger = 0);
  static void moveTo(Vec2 screen, int finger = 0);
  static void release(int finger = 0);
  static void release(Vec2 screen, int finger = 0);
  static void tap(Vec2 screen, int finger = 0);
  static void tap(GameObject* node, int finger = 0);
  // Press at from, move in `steps` moves, release at to; all delivered in the next frame.
  static void drag(Vec2 from, Vec2 to, int finger = 0, int steps = 4);
  // Two fingers around centre, from startDistance apart to endDistance apart.
  static void pinch(Vec2 centre, float startDistance, float endDistance);

  // This frame's button transitions and state (button 0 is the first finger or the mouse).
  static bool mouseButtonDown(int button = 0);
  static bool mouseButton(int button = 0);
  static bool mouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static int touchCount();
  static Touch touch(int i);
  static bool multiTouchEnabled();
  // When off, fingers after the first are ignored.
  static void setMultiTouchEnabled(bool on);
  // A text that changes with every input event (the idle finger watches it).
  static std::string snapshot();

  // Over a UI raycast target: finger -1 is the pointer's last position; others only while that finger is down.
  static bool pointerOverUI(int finger = -1);
  // Whether the finger, down now, was pressed on an interface node that takes drags (a scroll view): its drag
  // belongs to the interface.
  static bool pressDragsUi(int finger);
  // The topmost raycast target under a screen point, or null.
  static GameObject* raycastUI(Vec2 screen);
  // Every raycast target under the point, topmost first.
  static std::vector<GameObject*> raycastAllUI(Vec2 screen);

  static Signal<int, Vec2>& pointerPressed();
  static Signal<int, Vec2, Vec2>& pointerMoved();
  static Signal<int, Vec2>& pointerReleased();
};

}  // namespace engine
