#include "engine/ui/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <unordered_set>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Rendering.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

enum class Kind { Down, Move, Up };
struct Event {
  Kind kind;
  int finger;
  Vec2 at;
};

// How far a finger moves before its press becomes a drag (pixels).
constexpr float kDragThreshold = 10;

struct FingerState {
  Touch touch;
  Handle<GameObject> pressedUi;     // the UI handler object the press began on
  Handle<GameObject> pressedWorld;  // the tap collider's object the press began on
  Handle<GameObject> dragTarget;    // the nearest drag handler at or above the pressed node
  bool dragging = false;
  bool exited = false;
  Vec2 pressAt;
};

struct InputState {
  InputState() {
    Runtime::current().addPhaseHook(Phase::HostMessages, [this] { deliver(); });
  }
  std::deque<Event> queue;
  std::map<int, FingerState> fingers;
  std::vector<int> endedLastFrame;
  bool multiTouch = true;
  Vec2 mouse;
  bool mouseDown = false, mouseUp = false;
  long events = 0;
  // While a release is delivered: whether the interface was under it when it came. A click that closes a window
  // leaves the pointer over the interface for the world tap of the same release, so it never reaches what lay
  // under the window.
  std::optional<bool> overUiAtRelease;
  Signal<int, Vec2> pressed;
  Signal<int, Vec2, Vec2> moved;
  Signal<int, Vec2> released;

  void deliver();
  void down(int finger, Vec2 at);
  void move(int finger, Vec2 at);
  void up(int finger, Vec2 at);
};

InputState& state() { return Runtime::current().service<InputState>(); }

// One hit test: the point, what it hit so far, and the objects on the way from a root to a canvas.
struct Raycast {
  Vec2 p;
  std::vector<GameObject*> hits;
  std::unordered_set<const GameObject*> toCanvas;
};

// `onScreen`: the parent is laid out on the screen (a canvas, or rectangles up to the root). A rectangle under a
// world object (a hit-point bar over a building) is drawn in the world and takes no interface tap. Called on
// objects whose parent is active.
void collect(GameObject* obj, Raycast& ray, bool blocked, bool onScreen = true) {
  if (!obj->activeSelf()) return;
  const Vec2 p = ray.p;
  auto& hits = ray.hits;
  onScreen = obj->getComponent<Canvas>() || (onScreen && obj->getComponent<RectTransform>());
  for (auto* g : obj->getComponents<CanvasGroup>())
    if (g->enabled() && !g->blocksRaycasts) blocked = true;
  // Nothing under a mask is hit outside the mask's rectangle.
  if (auto* mask = obj->getComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = obj->getComponent<RectTransform>(); rt && !rt->worldRect().contains(p.x, p.y)) return;
  if (!blocked && onScreen) {
    for (auto* gr : obj->getComponents<Graphic>()) {
      if (!gr->isActiveAndEnabled() || !gr->raycastTarget) continue;
      auto* rt = obj->getComponent<RectTransform>();
      if (!rt || !rt->worldRect().contains(p.x, p.y)) continue;
      if (gr->raycastFilter && !gr->raycastFilter(p)) continue;
      hits.push_back(obj);
      break;
    }
  }
  // Off the screen, only a canvas below brings nodes back onto it.
  for (int i = 0; i < obj->childCount(); ++i)
    if (GameObject* c = obj->child(i); onScreen || ray.toCanvas.count(c)) collect(c, ray, blocked, onScreen);
}

// The object that takes pointer events for a hit: the hit itself or its nearest ancestor with a handler.
GameObject* handlerFor(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i)
      if (detail::componentCast<PointerHandler>(o->component(i))) return o;
  }
  return nullptr;
}

GameObject* dragHandlerFor(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (int i = 0; i < o->componentCount(); ++i)
      if (detail::componentCast<DragHandler>(o->component(i)) && o->component(i)->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

template <class F>
void sendDrag(GameObject* obj, F&& f) {
  if (!obj) return;
  for (int i = 0; i < obj->componentCount(); ++i)
    if (auto* d = dynamic_cast<DragHandler*>(obj->component(i)); d && obj->component(i)->isActiveAndEnabled()) f(*d);
}

template <class F>
void sendTo(GameObject* obj, F&& f) {
  if (!obj) return;
  std::vector<Handle<Component>> targets;
  for (int i = 0; i < obj->componentCount(); ++i) {
    Component* c = obj->component(i);
    if (dynamic_cast<PointerHandler*>(c) && c->isActiveAndEnabled()) targets.emplace_back(c);
  }
  for (auto& h : targets)
    if (Component* c = h.get()) f(*dynamic_cast<PointerHandler*>(c));
}

GameObject* topCollider(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec3 w = cam->screenToWorld({screen.x, screen.y, 0});
  // The objects whose (first) collider is under the point, in update order.
  std::vector<GameObject*> under;
  TapCollider2D::each([&](TapCollider2D* c) {
    GameObject* o = c->gameObject();
    if (!o || o->getComponent<TapCollider2D>() != c || !o->activeInHierarchy()) return;
    if (c->isActiveAndEnabled() && c->containsWorld({w.x, w.y})) under.push_back(o);
  });
  std::sort(under.begin(), under.end(), [](GameObject* a, GameObject* b) { return Runtime::updatesBefore(*a, *b); });
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (GameObject* o : under) {
    int order = Renderer::effectiveOrder(*o);
    if (!best || order >= bestOrder) {  // later objects win ties
      best = o;
      bestOrder = order;
    }
  }
  return best;
}

void InputState::deliver() {
  mouseDown = mouseUp = false;
  for (int f : endedLastFrame) fingers.erase(f);
  endedLastFrame.clear();
  for (auto& [id, f] : fingers) {
    f.touch.deltaPosition = {};
    if (f.touch.phase != TouchPhase::Ended) f.touch.phase = TouchPhase::Stationary;
  }
  while (!queue.empty()) {
    Event e = queue.front();
    queue.pop_front();
    ++events;
    if (!multiTouch && e.finger != 0) continue;
    switch (e.kind) {
      case Kind::Down:
        down(e.finger, e.at);
        break;
      case Kind::Move:
        move(e.finger, e.at);
        break;
      case Kind::Up:
        up(e.finger, e.at);
        break;
    }
  }
}

void InputState::down(int finger, Vec2 at) {
  if (fingers.count(finger) && fingers[finger].touch.phase != TouchPhase::Ended)
    up(finger, fingers[finger].touch.position);
  std::erase(endedLastFrame, finger);
  FingerState& f = fingers[finger];
  f = FingerState{};
  f.touch = Touch{finger, at, {}, TouchPhase::Began};
  f.pressAt = at;
  if (finger == 0) {
    mouse = at;
    mouseDown = true;
  }
  GameObject* hit = Input::raycastUI(at);
  GameObject* ui = handlerFor(hit);
  f.pressedUi = ui;
  f.dragTarget = dragHandlerFor(hit);
  PointerEvent pe{finger, at, at};
  sendTo(ui, [&](PointerHandler& h) { h.pointerDown(pe); });
  f.pressedWorld = topCollider(at);
  pressed.raise(finger, at);
}

void InputState::move(int finger, Vec2 at) {
  auto it = fingers.find(finger);
  if (it == fingers.end() || it->second.touch.phase == TouchPhase::Ended) return;
  FingerState& f = it->second;
  Vec2 delta = at - f.touch.position;
  f.touch.deltaPosition += delta;
  f.touch.position = at;
  f.touch.phase = TouchPhase::Moved;
  if (finger == 0) mouse = at;
  if (GameObject* target = f.dragTarget.get()) {
    Vec2 fromPress = at - f.pressAt;
    if (!f.dragging && fromPress.x * fromPress.x + fromPress.y * fromPress.y >= kDragThreshold * kDragThreshold) {
      f.dragging = true;
      PointerEvent pe{finger, at, f.pressAt};
      sendDrag(target, [&](DragHandler& h) { h.beginDrag(pe); });
      // The drag takes the press: the node it began on gives no click.
      if (GameObject* ui = f.pressedUi.get(); ui && !f.exited) {
        f.exited = true;
        sendTo(ui, [&](PointerHandler& h) { h.pointerExit(pe); });
      }
      delta = fromPress;
    }
    if (f.dragging) {
      PointerEvent pe{finger, at, f.pressAt};
      sendDrag(target, [&](DragHandler& h) { h.drag(pe, delta); });
    }
  }
  if (GameObject* ui = f.pressedUi.get(); ui && !f.exited) {
    auto* rt = ui->getComponent<RectTransform>();
    if (rt && !rt->worldRect().contains(at.x, at.y)) {
      f.exited = true;
      PointerEvent pe{finger, at, f.pressAt};
      sendTo(ui, [&](PointerHandler& h) { h.pointerExit(pe); });
    }
  }
  moved.raise(finger, at, delta);
}

void InputState::up(int finger, Vec2 at) {
  auto it = fingers.find(finger);
  if (it == fingers.end() || it->second.touch.phase == TouchPhase::Ended) return;
  FingerState& f = it->second;
  f.touch.position = at;
  f.touch.phase = TouchPhase::Ended;
  endedLastFrame.push_back(finger);
  if (finger == 0) {
    mouse = at;
    mouseUp = true;
  }
  PointerEvent pe{finger, at, f.pressAt};
  overUiAtRelease = Input::raycastUI(at) != nullptr;
  struct Unlatch {
    std::optional<bool>& latched;
    ~Unlatch() { latched.reset(); }
  } unlatch{overUiAtRelease};
  GameObject* pressedUi = f.pressedUi.get();
  if (f.dragging)
    if (GameObject* target = f.dragTarget.get()) sendDrag(target, [&](DragHandler& h) { h.endDrag(pe); });
  if (pressedUi) {
    sendTo(pressedUi, [&](PointerHandler& h) { h.pointerUp(pe); });
    if (!f.dragging && handlerFor(Input::raycastUI(at)) == pressedUi)
      sendTo(pressedUi, [&](PointerHandler& h) { h.pointerClick(pe); });
    if (!f.exited) sendTo(pressedUi, [&](PointerHandler& h) { h.pointerExit(pe); });
  }
  // World taps are delivered even under UI; the game filters them itself.
  GameObject* world = f.pressedWorld.get();
  if (world && topCollider(at) == world) {
    Handle<GameObject> keep(world);
    if (auto* c = world->getComponent<TapCollider2D>()) c->tapped.raise();
    if (keep.alive()) {
      std::vector<Handle<Component>> handlers;
      for (int i = 0; i < world->componentCount(); ++i)
        if (dynamic_cast<TapHandler*>(world->component(i))) handlers.emplace_back(world->component(i));
      for (auto& h : handlers)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) dynamic_cast<TapHandler*>(c)->onTap();
    }
  }
  released.raise(finger, at);
}

Vec2 centreOf(GameObject* node) {
  if (!node) return {};
  if (auto* rt = node->getComponent<RectTransform>()) {
    Layout::rebuildAll();
    Rect r = rt->worldRect();
    return {r.centerX(), r.centerY()};
  }
  if (Camera* cam = Camera::main()) {
    Vec3 s = cam->worldToScreen(node->transform().position());
    return {s.x, s.y};
  }
  return {};
}

}  // namespace

bool TapCollider2D::containsWorld(Vec2 world) const {
  Vec3 p = gameObject()->transform().position();
  Vec3 s = gameObject()->transform().lossyScale();
  float w = std::abs(size.x * s.x), h = std::abs(size.y * s.y);
  float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
  return world.x >= cx - w / 2 && world.x <= cx + w / 2 && world.y >= cy - h / 2 && world.y <= cy + h / 2;
}

void Input::press(Vec2 screen, int finger) { state().queue.push_back({Kind::Down, finger, screen}); }
void Input::press(GameObject* node, int finger) { press(centreOf(node), finger); }
void Input::moveTo(Vec2 screen, int finger) { state().queue.push_back({Kind::Move, finger, screen}); }

void Input::release(int finger) {
  InputState& s = state();
  // The position the finger will have when the release is delivered: its last queued or current one.
  Vec2 at;
  bool found = false;
  for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it)
    if (it->finger == finger) {
      at = it->at;
      found = true;
      break;
    }
  if (!found && s.fingers.count(finger)) at = s.fingers[finger].touch.position;
  s.queue.push_back({Kind::Up, finger, at});
}

void Input::release(Vec2 screen, int finger) { state().queue.push_back({Kind::Up, finger, screen}); }

void Input::tap(Vec2 screen, int finger) {
  press(screen, finger);
  release(screen, finger);
}
void Input::tap(GameObject* node, int finger) { tap(centreOf(node), finger); }

void Input::drag(Vec2 from, Vec2 to, int finger, int steps) {
  press(from, finger);
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) moveTo(Vec2::lerp(from, to, float(i) / float(steps)), finger);
  release(to, finger);
}

void Input::pinch(Vec2 c, float d0, float d1) {
  press({c.x - d0 / 2, c.y}, 0);
  press({c.x + d0 / 2, c.y}, 1);
  for (int i = 1; i <= 4; ++i) {
    float d = d0 + (d1 - d0) * float(i) / 4;
    moveTo({c.x - d / 2, c.y}, 0);
    moveTo({c.x + d / 2, c.y}, 1);
  }
  release(1);
  release(0);
}

bool Input::mouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::mouseButtonUp(int button) { return button == 0 && state().mouseUp; }
bool Input::mouseButton(int button) {
  auto& f = state().fingers;
  auto it = f.find(button);
  return it != f.end() && it->second.touch.phase != TouchPhase::Ended;
}
Vec2 Input::mousePosition() { return state().mouse; }

int Input::touchCount() { return int(state().fingers.size()); }
Touch Input::touch(int i) {
  auto& f = state().fingers;
  if (i < 0 || i >= int(f.size())) return {};
  auto it = f.begin();
  std::advance(it, i);
  return it->second.touch;
}

bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::setMultiTouchEnabled(bool on) { state().multiTouch = on; }

std::string Input::snapshot() {
  InputState& s = state();
  std::string out = std::to_string(s.events) + ":" + std::to_string(s.queue.size());
  for (auto& [id, f] : s.fingers)
    out +=
        "|" + std::to_string(id) + "@" + std::to_string(f.touch.position.x) + "," + std::to_string(f.touch.position.y);
  return out;
}

std::vector<GameObject*> Input::raycastAllUI(Vec2 p) {
  Layout::rebuildAll();
  Raycast ray{p, {}, {}};
  Canvas::each([&](Canvas* c) {
    for (const GameObject* o = c->gameObject(); o && ray.toCanvas.insert(o).second;) o = o->parent();
  });
  std::vector<GameObject*> roots = Runtime::current().roots();
  std::stable_sort(roots.begin(), roots.end(), [](GameObject* a, GameObject* b) {
    auto* ca = a->getComponent<Canvas>();
    auto* cb = b->getComponent<Canvas>();
    return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
  });
  for (GameObject* r : roots) {
    // A plain root only groups: what it holds is on the screen when it is a rectangle (or a canvas).
    if (r->getComponent<RectTransform>() || !r->activeSelf()) {
      collect(r, ray, false);
      continue;
    }
    for (int i = 0; i < r->childCount(); ++i) collect(r->child(i), ray, false);
  }
  std::reverse(ray.hits.begin(), ray.hits.end());  // drawn last is on top
  return std::move(ray.hits);
}

GameObject* Input::raycastUI(Vec2 p) {
  auto hits = raycastAllUI(p);
  return hits.empty() ? nullptr : hits.front();
}

bool Input::pointerOverUI(int finger) {
  InputState& s = state();
  if (s.overUiAtRelease) return *s.overUiAtRelease;
  if (finger < 0) return s.events > 0 && raycastUI(s.mouse) != nullptr;
  auto it = s.fingers.find(finger);
  if (it == s.fingers.end()) return false;
  return raycastUI(it->second.touch.position) != nullptr;
}

bool Input::pressDragsUi(int finger) {
  InputState& s = state();
  auto it = s.fingers.find(finger);
  return it != s.fingers.end() && it->second.touch.phase != TouchPhase::Ended && it->second.dragTarget.get();
}

Signal<int, Vec2>& Input::pointerPressed() { return state().pressed; }
Signal<int, Vec2, Vec2>& Input::pointerMoved() { return state().moved; }
Signal<int, Vec2>& Input::pointerReleased() { return state().released; }

}  // namespace engine
