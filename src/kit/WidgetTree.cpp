/*
 * Builds the nodes that window trees are made of. Most builders go through Rect or Node to get a
 * sized rect and then add one component or layout group to it. ScrollList and WindowRoot start
 * from the engine's own create calls, because they need a ready-made viewport or a rect stretched
 * over its parent. The returned pointers refer to objects that hang under the given parent.
 */
#include "kit/WidgetTree.h"

#include <algorithm>

namespace WidgetTree {

engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* rt = engine::RectTransform::create(name, parent);
  rt->sizeDelta = size;
  return rt;
}

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  return Rect(name, parent, size)->gameObject();
}

NewTextEx* TextEx(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  return Node(name, parent, size)->addComponent<NewTextEx>();
}

engine::RectTransform* Edge(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 size,
                            bool row, float gap) {
  auto* rt = Rect(name, parent, size);
  // With both anchors at one point the rect keeps its given size instead of stretching with the
  // parent, and the equal pivot keeps it inside the edge it is pinned to.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  engine::LayoutGroup* group = nullptr;
  if (row) {
    auto* h = rt->gameObject()->addComponent<engine::HorizontalLayoutGroup>();
    h->spacing = gap;
    group = h;
  } else {
    auto* v = rt->gameObject()->addComponent<engine::VerticalLayoutGroup>();
    v->spacing = gap;
    group = v;
  }
  group->padding = {gap, gap, gap, gap};
  return rt;
}

engine::GameObject* Column(const std::string& name, engine::GameObject* parent, engine::Vec2 size, float spacing) {
  auto* obj = Node(name, parent, size);
  obj->addComponent<engine::VerticalLayoutGroup>()->spacing = spacing;
  return obj;
}

engine::GameObject* Row(const std::string& name, engine::GameObject* parent, engine::Vec2 size, float spacing) {
  auto* obj = Node(name, parent, size);
  obj->addComponent<engine::HorizontalLayoutGroup>()->spacing = spacing;
  return obj;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* t = Node(name, parent, size)->addComponent<engine::Text>();
  // Lets a tap on the text reach the button it lies on.
  t->raycastTarget = false;
  return t;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* i = Node(name, parent, size)->addComponent<engine::Image>();
  i->raycastTarget = false;
  return i;
}

engine::ScrollView* ScrollList(const std::string& name, engine::GameObject* parent, engine::Vec2 size, float spacing) {
  auto* view = engine::ScrollView::create(name, parent);
  view->getComponent<engine::RectTransform>()->sizeDelta = size;
  // The layout goes on the content, not on the view, since the content is what scrolls.
  auto* content = view->content->gameObject();
  content->addComponent<engine::VerticalLayoutGroup>()->spacing = spacing;
  content->addComponent<engine::ContentSizeFitter>();
  return view;
}

engine::GameObject* Grid(const std::string& name, engine::GameObject* parent, float width, engine::Vec2 cell,
                         float spacing, int columns) {
  // The height starts at 0 and is left to the ContentSizeFitter added below.
  auto* obj = Node(name, parent, {width, 0});
  auto* grid = obj->addComponent<engine::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = {spacing, spacing};
  grid->constraintCount = columns;
  // Splits the width left over by the cards between both sides. For a width of 968 and three cards
  // of 300 with gaps of 16, 968 - 900 - 32 leaves 36, so each side gets 18. Cards wider than the
  // space give 0, not a negative padding.
  const float side = std::max(0.0f, (width - float(columns) * cell.x - float(columns - 1) * spacing) / 2);
  grid->padding = {side, side, 0, 0};
  obj->addComponent<engine::ContentSizeFitter>();
  return obj;
}

ButtonEx* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* obj = Node(name, parent, size);
  // The name doubles as the sprite's name, so renaming a button changes its picture too.
  obj->addComponent<engine::Image>()->sprite = name;
  return obj->addComponent<ButtonEx>();
}

engine::GameObject* WindowRoot(const std::string& name, engine::GameObject& lists, engine::Vec2 panelSize) {
  auto* rt = engine::RectTransform::create(name, &lists);
  rt->stretch();
  auto* root = rt->gameObject();
  // The backdrop covers the whole root and has a Button of its own, so it takes taps that miss the
  // panel.
  auto* shield = engine::RectTransform::create("ShieldBg", root);
  shield->stretch();
  shield->gameObject()->addComponent<engine::Image>();
  shield->gameObject()->addComponent<engine::Button>();
  auto* panel = Column("Panel", root, panelSize);
  panel->getComponent<engine::VerticalLayoutGroup>()->padding = {16, 16, 16, 16};
  // The panel takes the taps between its widgets, so that only a tap beside it reaches the backdrop.
  panel->addComponent<engine::Image>()->color.a = 0;
  return root;
}

}  // namespace WidgetTree
