/*
 * Creates named UI nodes under a given parent and returns the object or component that the caller
 * goes on to set up. Node is the base that fixes name and size, and the other helpers add their
 * own component to it. WindowRoot combines them into a window's frame.
 */
#include "screens/kit/WidgetTree.h"

namespace WidgetTree {

engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* rt = engine::RectTransform::create(name, parent);
  rt->sizeDelta = size;
  return rt->gameObject();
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
  // Text does not catch taps, so a label lying on a button leaves the tap to the button.
  t->raycastTarget = false;
  return t;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* i = Node(name, parent, size)->addComponent<engine::Image>();
  i->raycastTarget = false;
  return i;
}

ButtonEx* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
  auto* obj = Node(name, parent, size);
  // The button's name doubles as the name of its sprite.
  obj->addComponent<engine::Image>()->sprite = name;
  return obj->addComponent<ButtonEx>();
}

engine::GameObject* WindowRoot(const std::string& name, engine::GameObject& lists, engine::Vec2 panelSize) {
  auto* rt = engine::RectTransform::create(name, &lists);
  rt->stretch();
  auto* root = rt->gameObject();
  // Made before the panel, the shield is the earlier sibling and lies behind it, stretched over
  // the whole root to catch taps beside the panel.
  auto* shield = engine::RectTransform::create("ShieldBg", root);
  shield->stretch();
  shield->gameObject()->addComponent<engine::Image>();
  shield->gameObject()->addComponent<engine::Button>();
  auto* panel = Column("Panel", root, panelSize);
  panel->getComponent<engine::VerticalLayoutGroup>()->padding = {16, 16, 16, 16};
  return root;
}

}  // namespace WidgetTree
