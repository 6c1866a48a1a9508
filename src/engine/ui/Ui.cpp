#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"

namespace engine {

// ---- RectTransform ----

RectTransform* RectTransform::create(std::string name, GameObject* parent) {
  GameObject* obj = GameObject::create(std::move(name), parent);
  return obj->addComponent<RectTransform>();
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->getComponent<RectTransform>() : nullptr;
}

// The parent's rectangle in the parent's own units, relative to its pivot; for a root, the screen.
Rect RectTransform::parentLocalRect(Frame& parentFrame) const {
  if (RectTransform* p = parentRect(); p && !getComponent<Canvas>()) {
    parentFrame = p->frame();
    return p->rect();
  }
  parentFrame = Frame{};
  return Rect{0, 0, float(Screen::width()), float(Screen::height())};
}

Vec2 RectTransform::size() const { return geometry().size; }

void RectTransform::setSize(Vec2 s) {
  Vec2 now = size();
  sizeDelta = sizeDelta + (s - now);
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return Rect{-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

RectTransform::Geometry RectTransform::geometry() const {
  Vec3 scale3 = gameObject() ? gameObject()->transform().localScale() : Vec3::one();
  Vec2 scale{scale3.x, scale3.y};
  RectTransform* p = parentRect();
  const bool canvas = getComponent<Canvas>() != nullptr;
  if (canvas && !p) {
    // A canvas root covers the screen; its pivot is the screen's centre.
    return {Frame{{Screen::width() * 0.5f, Screen::height() * 0.5f}, {1, 1}},
            {float(Screen::width()), float(Screen::height())}};
  }
  Frame pf;
  Rect pr{0, 0, float(Screen::width()), float(Screen::height())};
  if (p && !canvas) {
    Geometry g = p->geometry();
    pf = g.frame;
    pr = Rect{-g.size.x * p->pivot.x, -g.size.y * p->pivot.y, g.size.x, g.size.y};
  }
  Vec2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  Vec2 refMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  Vec2 refMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  Vec2 pivotLocal{refMin.x + (refMax.x - refMin.x) * pivot.x + anchoredPosition.x,
                  refMin.y + (refMax.y - refMin.y) * pivot.y + anchoredPosition.y};
  Frame f;
  f.origin = {pf.origin.x + pf.scale.x * pivotLocal.x, pf.origin.y + pf.scale.y * pivotLocal.y};
  f.scale = {pf.scale.x * scale.x, pf.scale.y * scale.y};
  return {f, size};
}

Rect RectTransform::worldRect() const {
  const Geometry g = geometry();
  const Frame& f = g.frame;
  const Rect r{-g.size.x * pivot.x, -g.size.y * pivot.y, g.size.x, g.size.y};  // rect(), from the same walk
  float x0 = f.origin.x + f.scale.x * r.x, x1 = f.origin.x + f.scale.x * r.xMax();
  float y0 = f.origin.y + f.scale.y * r.y, y1 = f.origin.y + f.scale.y * r.yMax();
  return Rect{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Vec3 RectTransform::position() const {
  Frame f = frame();
  float z = gameObject() ? gameObject()->transform().localPosition().z : 0;
  return {f.origin.x, f.origin.y, z};
}

void RectTransform::setPosition(Vec3 screen) {
  Frame f = frame();
  Frame pf;
  parentLocalRect(pf);
  float sx = pf.scale.x != 0 ? pf.scale.x : 1, sy = pf.scale.y != 0 ? pf.scale.y : 1;
  anchoredPosition.x += (screen.x - f.origin.x) / sx;
  anchoredPosition.y += (screen.y - f.origin.y) / sy;
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
  Frame f = frame();
  float sx = f.scale.x != 0 ? f.scale.x : 1, sy = f.scale.y != 0 ? f.scale.y : 1;
  return {(screen.x - f.origin.x) / sx, (screen.y - f.origin.y) / sy};
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
  Frame f = frame();
  return {f.origin.x + f.scale.x * local.x, f.origin.y + f.scale.y * local.y};
}

// ---- Image and sprites ----

namespace {
std::map<std::string, Vec2, std::less<>>& sprites() {
  static std::map<std::string, Vec2, std::less<>> m;
  return m;
}
int& rebuilds() {
  static int n = 0;
  return n;
}
}  // namespace

void SpriteCatalogue::add(std::string sprite, Vec2 size) { sprites()[std::move(sprite)] = size; }
bool SpriteCatalogue::find(std::string_view sprite, Vec2& size) {
  auto it = sprites().find(sprite);
  if (it == sprites().end()) return false;
  size = it->second;
  return true;
}
void SpriteCatalogue::clear() { sprites().clear(); }

void Image::setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

void Image::setNativeSize() {
  Vec2 s;
  RectTransform* rt = rectTransform();
  if (!rt || !SpriteCatalogue::find(sprite, s)) return;
  rt->setSize(s);
}

// ---- Selectables ----

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (GameObject* o = gameObject(); o; o = o->parent()) {
    for (auto* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void Button::simulateClick() {
  PointerEvent e;
  if (auto* rt = getComponent<RectTransform>()) {
    Vec3 p = rt->position();
    e.position = e.pressPosition = {p.x, p.y};
  }
  pointerDown(e);
  pointerUp(e);
  pointerClick(e);
}

void Button::pointerDown(const PointerEvent& e) { onPointerDown.invoke(e); }
void Button::pointerUp(const PointerEvent& e) { onPointerUp.invoke(e); }
void Button::pointerExit(const PointerEvent& e) { onPointerExit.invoke(e); }

void Button::pointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Slider::setValueWithoutNotify(float v) {
  value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::setValue(float v) {
  float old = value_;
  setValueWithoutNotify(v);
  if (value_ != old) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void Toggle::setIsOnWithoutNotify(bool v) {
  if (isOn_ == v) return;
  isOn_ = v;
  if (v && group_) group_->turnedOn(this);
}

void Toggle::setIsOn(bool v) {
  if (isOn_ == v) return;
  if (!v && group_ && !group_->allowSwitchOff && isOn_) {
    // The last toggle of a group that must keep one on stays on.
    bool other = false;
    for (Toggle* t : group_->toggles_) other |= t != this && t->isOn_;
    if (!other) return;
  }
  isOn_ = v;
  if (v && group_) group_->turnedOn(this);
  onValueChanged.invoke(isOn_);
}

void Toggle::notify() { onValueChanged.invoke(isOn_); }

void Toggle::setGroup(ToggleGroup* g) {
  if (group_ == g) return;
  if (group_) group_->remove(this);
  group_ = g;
  if (group_) {
    group_->add(this);
    if (isOn_) group_->turnedOn(this);
  }
}

void Toggle::pointerClick(const PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::onCloned(const CloneMap& map) {
  ToggleGroup* g = group_ ? map.remap(group_) : nullptr;
  group_ = nullptr;
  if (g) {
    group_ = g;
    g->add(this);
  }
}

void Toggle::onDestroyed() {
  if (group_) group_->remove(this);
  group_ = nullptr;
}

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn_; });
}

void ToggleGroup::add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::remove(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::turnedOn(Toggle* on) {
  auto list = toggles_;
  for (Toggle* t : list)
    if (t != on && t->isOn_) {
      t->isOn_ = false;
      t->onValueChanged.invoke(false);
    }
}

void ToggleGroup::onDestroyed() {
  for (Toggle* t : toggles_) t->group_ = nullptr;
  toggles_.clear();
}

void Dropdown::setValueWithoutNotify(int v) {
  int last = std::max(0, int(options.size()) - 1);
  value_ = std::clamp(v, 0, last);
}

void Dropdown::setValue(int v) {
  int old = value_;
  setValueWithoutNotify(v);
  if (value_ != old) onValueChanged.invoke(value_);
}

// ---- ScrollView ----

ScrollView* ScrollView::create(std::string name, GameObject* parent) {
  RectTransform* root = RectTransform::create(std::move(name), parent);
  RectTransform* viewport = RectTransform::create("Viewport", root->gameObject());
  viewport->stretch();
  RectTransform* content = RectTransform::create("Content", viewport->gameObject());
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  viewport->gameObject()->addComponent<RectMask2D>();
  // Something to press between the rows, so that a drag anywhere on the view scrolls it.
  auto* back = root->gameObject()->addComponent<Image>();
  back->color.a = 0;
  auto* view = root->gameObject()->addComponent<ScrollView>();
  view->viewport = viewport;
  view->content = content;
  return view;
}

namespace {
// How far the content can travel inside the viewport along one axis.
float travel(float contentSize, float viewSize) { return std::max(0.0f, contentSize - viewSize); }
}  // namespace

float ScrollView::verticalNormalizedPosition() const {
  if (!content || !viewport) return 0;
  float range = travel(content->size().y, viewport->size().y);
  return range <= 0 ? 1 : 1 - std::clamp(content->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollView::setVerticalNormalizedPosition(float v) {
  if (!content || !viewport) return;
  float range = travel(content->size().y, viewport->size().y);
  content->anchoredPosition.y = (1 - std::clamp(v, 0.0f, 1.0f)) * range;
}

float ScrollView::horizontalNormalizedPosition() const {
  if (!content || !viewport) return 0;
  float range = travel(content->size().x, viewport->size().x);
  return range <= 0 ? 0 : std::clamp(-content->anchoredPosition.x / range, 0.0f, 1.0f);
}

void ScrollView::setHorizontalNormalizedPosition(float v) {
  if (!content || !viewport) return;
  float range = travel(content->size().x, viewport->size().x);
  content->anchoredPosition.x = -std::clamp(v, 0.0f, 1.0f) * range;
}

void ScrollView::onCloned(const CloneMap& map) {
  viewport = map.remap(viewport);
  content = map.remap(content);
}

void ScrollView::drag(const PointerEvent&, Vec2 delta) {
  if (!content || !viewport || !isActiveAndEnabled()) return;
  // Screen pixels to the content's own units.
  Vec2 one = viewport->localToScreen({1, 1}) - viewport->localToScreen({0, 0});
  float sx = one.x != 0 ? one.x : 1, sy = one.y != 0 ? one.y : 1;
  if (vertical) {
    float range = travel(content->size().y, viewport->size().y);
    content->anchoredPosition.y = std::clamp(content->anchoredPosition.y + delta.y / sy, 0.0f, range);
  }
  if (horizontal) {
    float range = travel(content->size().x, viewport->size().x);
    content->anchoredPosition.x = std::clamp(content->anchoredPosition.x + delta.x / sx, -range, 0.0f);
  }
}

// ---- Layout ----

std::vector<std::pair<RectTransform*, Vec2>> LayoutGroup::members() const {
  std::vector<std::pair<RectTransform*, Vec2>> out;
  GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    GameObject* c = self->child(i);
    if (!c->activeSelf()) continue;
    auto* rt = c->getComponent<RectTransform>();
    if (!rt) continue;
    Vec2 size = rt->size();
    if (auto* le = c->getComponent<LayoutElement>()) {
      if (le->ignoreLayout) continue;
      if (le->preferredWidth >= 0) size.x = le->preferredWidth;
      if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    out.emplace_back(rt, size);
  }
  return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, Vec2 size) const {
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {x + size.x * child.pivot.x, -y - size.y * (1 - child.pivot.y)};
}

namespace {
Vec2 selfSize(const Component& c) {
  auto* rt = c.getComponent<RectTransform>();
  return rt ? rt->size() : Vec2{};
}
}  // namespace

void VerticalLayoutGroup::apply() {
  Vec2 own = selfSize(*this);
  float y = padding.top;
  for (auto& [rt, size] : members()) {
    if (childControlWidth) size.x = own.x - padding.left - padding.right;
    place(*rt, padding.left, y, size);
    y += size.y + spacing;
  }
}

Vec2 VerticalLayoutGroup::preferredSize() const {
  auto list = members();
  float w = 0, h = 0;
  for (auto& [rt, size] : list) {
    w = std::max(w, size.x);
    h += size.y;
  }
  if (list.size() > 1) h += spacing * float(list.size() - 1);
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::apply() {
  Vec2 own = selfSize(*this);
  float x = padding.left;
  for (auto& [rt, size] : members()) {
    if (childControlHeight) size.y = own.y - padding.top - padding.bottom;
    place(*rt, x, padding.top, size);
    x += size.x + spacing;
  }
}

Vec2 HorizontalLayoutGroup::preferredSize() const {
  auto list = members();
  float w = 0, h = 0;
  for (auto& [rt, size] : list) {
    w += size.x;
    h = std::max(h, size.y);
  }
  if (list.size() > 1) w += spacing * float(list.size() - 1);
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

int GridLayoutGroup::columns() const {
  if (constraintCount > 0) return constraintCount;
  float inner = selfSize(*this).x - padding.left - padding.right;
  int n = int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  return std::max(1, n);
}

void GridLayoutGroup::apply() {
  int cols = columns(), i = 0;
  for (auto& [rt, size] : members()) {
    int row = i / cols, col = i % cols;
    place(*rt, padding.left + float(col) * (cellSize.x + spacing.x),
          padding.top + float(row) * (cellSize.y + spacing.y), cellSize);
    ++i;
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  int n = int(members().size()), cols = columns();
  int used = std::min(n, cols), rows = (n + cols - 1) / cols;
  float w = used > 0 ? float(used) * cellSize.x + float(used - 1) * spacing.x : 0;
  float h = rows > 0 ? float(rows) * cellSize.y + float(rows - 1) * spacing.y : 0;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

namespace {
void layoutNode(GameObject* obj) {
  auto* group = obj->getComponent<LayoutGroup>();
  if (group && !group->enabled()) group = nullptr;
  if (auto* fitter = obj->getComponent<ContentSizeFitter>(); fitter && fitter->enabled() && group) {
    auto* rt = obj->getComponent<RectTransform>();
    Vec2 want = group->preferredSize(), now = rt->size();
    rt->setSize({fitter->horizontalFit ? want.x : now.x, fitter->verticalFit ? want.y : now.y});
  }
  if (group) group->apply();
}

// Children first, so that a fitted child has its size before its parent's group places it.
void layoutTree(GameObject* obj) {
  if (!obj->activeInHierarchy()) return;
  for (int i = 0; i < obj->childCount(); ++i) layoutTree(obj->child(i));
  layoutNode(obj);
}

void layoutTwice(GameObject* obj) {
  // A group that sets its children's widths changes what they lay out inside; the second pass settles it.
  layoutTree(obj);
  layoutTree(obj);
}
}  // namespace

void Layout::rebuildNow(RectTransform* rect) {
  ++rebuilds();
  if (rect && rect->gameObject()) layoutTwice(rect->gameObject());
}
int Layout::rebuildCount() { return rebuilds(); }

void Layout::rebuildAll() {
  // Only objects with a layout group change anything: those that are active are laid out in the order a walk of
  // every tree would reach them (each root's tree twice, children before their parent).
  struct Item {
    GameObject* root;
    std::vector<int> path;  // child indices from the root
    GameObject* obj;
  };
  std::vector<Item> items;
  LayoutGroup::each([&](LayoutGroup* g) {
    GameObject* obj = g->gameObject();
    if (!obj || !obj->activeInHierarchy()) return;
    Item item{obj, {}, obj};
    for (; item.root->parent(); item.root = item.root->parent()) item.path.push_back(item.root->siblingIndex());
    std::reverse(item.path.begin(), item.path.end());
    items.push_back(std::move(item));
  });
  if (items.empty()) return;
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.root != b.root) return Runtime::updatesBefore(*a.root, *b.root);
    const auto [ia, ib] = std::mismatch(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    if (ia != a.path.end() && ib != b.path.end()) return *ia < *ib;
    return ib == b.path.end() && ia != a.path.end();  // a descendant before its ancestor
  });
  // An object with two groups is listed twice.
  items.erase(std::unique(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.obj == b.obj; }),
              items.end());
  for (std::size_t from = 0; from < items.size();) {
    std::size_t to = from;
    while (to < items.size() && items[to].root == items[from].root) ++to;
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = from; i < to; ++i) layoutNode(items[i].obj);
    from = to;
  }
}

}  // namespace engine
