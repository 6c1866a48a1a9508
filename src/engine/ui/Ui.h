// The headless UI tree: widgets are components on objects. A node's rectangle follows its parent's through
// anchors, anchored position, size and pivot (and the object's local scale); nodes under an object without a
// rectangle, or carrying a Canvas, stand on the whole screen. Screen space is pixels, origin at the lower left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/LiveSet.h"
#include "engine/ui/Screen.h"
#include "engine/values/Color.h"
#include "engine/values/Vector.h"

namespace engine {

class Camera;

// A listener list that can be shared between two widgets (the guide's click region takes over a button's list).
template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int addListener(Fn fn) {
    list_->push_back({++next_, std::move(fn)});
    return next_;
  }
  void removeListener(int id) {
    std::erase_if(*list_, [id](const auto& e) { return e.first == id; });
  }
  void removeAllListeners() { list_->clear(); }
  int listenerCount() const { return int(list_->size()); }
  // The list as it was when the call began; a listener added meanwhile runs from the next call.
  void invoke(Args... args) const {
    auto snapshot = *list_;
    for (auto& [id, fn] : snapshot) fn(args...);
  }
  // A fresh, empty list (others that shared the old one keep it).
  void reset() { list_ = std::make_shared<std::vector<std::pair<int, Fn>>>(); }
  // This event now uses the other's list: listeners added to either reach both.
  void shareWith(const UiEvent& other) { list_ = other.list_; }

 private:
  std::shared_ptr<std::vector<std::pair<int, Fn>>> list_ = std::make_shared<std::vector<std::pair<int, Fn>>>();
  int next_ = 0;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // A new object with a rectangle under parent.
  static RectTransform* create(std::string name, GameObject* parent = nullptr);

  float anchoredX() const { return anchoredPosition.x; }
  void setAnchoredX(float x) { anchoredPosition.x = x; }
  float anchoredY() const { return anchoredPosition.y; }
  void setAnchoredY(float y) { anchoredPosition.y = y; }
  // Stretches to the parent's rectangle.
  void stretch();

  // Size in the node's own units.
  Vec2 size() const;
  void setSize(Vec2 size);
  // Local rectangle relative to the pivot.
  Rect rect() const;
  // The rectangle on the screen.
  Rect worldRect() const;
  // The pivot on the screen (the node's world position; z is the object's).
  Vec3 position() const;
  // Moves the node so that its pivot lands on a screen point.
  void setPosition(Vec3 screen);
  RectTransform* parentRect() const;

  // Screen point to a point relative to the node's pivot, in its own units.
  Vec2 screenToLocal(Vec2 screen) const;
  Vec2 localToScreen(Vec2 local) const;

 private:
  struct Frame {
    Vec2 origin;  // screen position of the pivot
    Vec2 scale{1, 1};
  };
  // The frame and the size together, one walk up the parents (each level once).
  struct Geometry {
    Frame frame;
    Vec2 size;
  };
  Geometry geometry() const;
  Frame frame() const { return geometry().frame; }
  Rect parentLocalRect(Frame& parentFrame) const;
};

// The root of a UI tree: fills the screen; a higher sorting order draws (and takes taps) over a lower one.
class Canvas : public Component, public detail::LiveSet<Canvas> {
 public:
  int sortingOrder = 0;
};

// Alpha and input switches for a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Something drawn, and (when a raycast target) what a tap hits.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  std::string material;  // "" for the default
  // When set, the graphic takes a tap at a screen point only when this answers true.
  std::function<bool(Vec2 screenPoint)> raycastFilter;

  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
  RectTransform* rectTransform() const { return getComponent<RectTransform>(); }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);  // clamped to 0..1
  // Sizes the node to the sprite's size in the catalogue; an unknown sprite changes nothing.
  void setNativeSize();

 private:
  float fillAmount_ = 1;
};

// Sizes of sprites by name, for setNativeSize.
class SpriteCatalogue {
 public:
  static void add(std::string sprite, Vec2 size);
  static bool find(std::string_view sprite, Vec2& size);
  static void clear();
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  // Kept verbatim, colour markup included.
  std::string text;
  int fontSize = 24;
  std::string fontMaterial;
};

// Coloured quads drawn in code; observable.
class MeshGraphic : public Graphic {
 public:
  struct Quad {
    Rect rect;
    Color color;
  };
  void addQuad(Rect r, Color c) { quads_.push_back({r, c}); }
  void clearQuads() { quads_.clear(); }
  const std::vector<Quad>& quads() const { return quads_; }

 private:
  std::vector<Quad> quads_;
};

struct PointerEvent {
  int finger = 0;
  Vec2 position;
  Vec2 pressPosition;
};

// Components that take pointer events on their object (buttons, toggles, the game's own handlers).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void pointerDown(const PointerEvent&) {}
  virtual void pointerUp(const PointerEvent&) {}
  virtual void pointerExit(const PointerEvent&) {}
  // A press that began on this object and was released over it.
  virtual void pointerClick(const PointerEvent&) {}
};

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  // Interactable itself and not inside a non-interactable canvas group.
  bool isInteractable() const;
};

struct SpriteState {
  std::string highlighted, pressed, selected, disabled;
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  UiEvent<const PointerEvent&> onPointerDown;
  UiEvent<const PointerEvent&> onPointerUp;
  UiEvent<const PointerEvent&> onPointerExit;
  SpriteState spriteState;

  // The whole chain a real tap gives: down, up, then click.
  void simulateClick();

  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerExit(const PointerEvent& e) override;
  // Fires the click list when interactable and active.
  void pointerClick(const PointerEvent& e) override;
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  UiEvent<float> onValueChanged;
  float value() const { return value_; }
  void setValue(float v);  // clamped; the event fires on a change
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

 private:
  float value_ = 0;
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  // Raises the change event only when the value changes.
  void setIsOn(bool v);
  void setIsOnWithoutNotify(bool v);
  // Raises the change event with the current value, changed or not.
  void notify();
  ToggleGroup* group() const { return group_; }
  void setGroup(ToggleGroup* g);

  void pointerClick(const PointerEvent& e) override;

  Toggle() = default;
  Toggle(const Toggle& o) : Selectable(o), isOn_(o.isOn_), group_(o.group_) {}

 protected:
  void onCloned(const CloneMap& map) override;
  void onDestroyed() override;

 private:
  friend class ToggleGroup;
  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  bool anyTogglesOn() const;

  ToggleGroup() = default;
  // A cloned group starts empty; the cloned toggles join it.
  ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

 protected:
  void onDestroyed() override;

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  void turnedOn(Toggle* t);
  std::vector<Toggle*> toggles_;
};

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  UiEvent<int> onValueChanged;
  int value() const { return value_; }
  void setValue(int v);  // clamped to the options; the event fires on a change
  void setValueWithoutNotify(int v);

 private:
  int value_ = 0;
};

// Components that take a drag that began on their object or on one below it (the nearest such ancestor of the
// pressed node). Once a finger has moved past the drag threshold, the drag belongs to that handler and the press
// gives no click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void beginDrag(const PointerEvent&) {}
  // `delta` is the move since the last call, in screen pixels.
  virtual void drag(const PointerEvent&, Vec2 /*delta*/) {}
  virtual void endDrag(const PointerEvent&) {}
};

// Limits taps on its object's subtree to its own rectangle: a node outside it cannot be hit.
class RectMask2D : public Component {};

// A scroll view: children "Viewport/Content"; the content's anchored position is the scroll position. The
// viewport clips its content, and a drag on the view moves the content within its bounds.
class ScrollView : public Component, public DragHandler {
 public:
  bool horizontal = false;
  bool vertical = true;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;

  // A scroll view with its viewport and content under parent.
  static ScrollView* create(std::string name, GameObject* parent);

  // 0..1 along each axis (1 = top for vertical, as the toolkit counts).
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v);

  void drag(const PointerEvent& e, Vec2 delta) override;

 protected:
  void onCloned(const CloneMap& map) override;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// A child's wishes to the layout group above it; without one a child keeps its current size.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;  // -1: the node's current width
  float preferredHeight = -1;
};

// Places the active children of its object, in child order, from the top-left corner inward of the padding.
class LayoutGroup : public Component, public detail::LiveSet<LayoutGroup> {
 public:
  Padding padding;
  // Children take the group's inner width (vertical) or height (horizontal).
  bool childControlWidth = false;
  bool childControlHeight = false;

  // Positions (and where controlled, sizes) the children.
  virtual void apply() = 0;
  // The size that holds every child with the padding and spacing.
  virtual Vec2 preferredSize() const = 0;

 protected:
  // The children that take part, with the size each asks for.
  std::vector<std::pair<RectTransform*, Vec2>> members() const;
  // Puts a child's top-left corner at (x, -y) from the group's top-left corner, with the given size.
  void place(RectTransform& child, float x, float y, Vec2 size) const;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void apply() override;
  Vec2 preferredSize() const override;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void apply() override;
  Vec2 preferredSize() const override;
};

// Cells of one size, row by row; `constraintCount` columns, or as many as fit the width when 0.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  int constraintCount = 0;
  void apply() override;
  Vec2 preferredSize() const override;
  int columns() const;
};

// Sizes its node to the preferred size of the layout group on it, along the axes asked for.
class ContentSizeFitter : public Component {
 public:
  bool horizontalFit = false;
  bool verticalFit = true;
};

class Layout {
 public:
  // Computes the layout groups and content size fitters of the rectangle's subtree now (counted).
  static void rebuildNow(RectTransform* rect);
  static int rebuildCount();
  // The same for every tree; input runs it before it hit-tests or aims at a node, so taps meet the laid-out UI.
  static void rebuildAll();
};

}  // namespace engine
