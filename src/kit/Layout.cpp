/*
 * Creates one node of a layout table under its parent, refusing rows that cannot be placed. A bad
 * table stops the build with the path in the message.
 */
#include "kit/Layout.h"

#include <stdexcept>

#include "kit/WidgetTree.h"

namespace Layout::detail {

void Fail(std::string_view path, const std::string& why) {
  throw std::logic_error("layout: '" + std::string(path) + "' " + why);
}

engine::GameObject* Make(engine::GameObject& root, std::string_view path, Kind kind, engine::Vec2 size, float spacing,
                         unsigned flags) {
  if (path.empty()) Fail(path, "is empty");
  // A second node at the same path could not be told apart by a later lookup.
  if (root.find(std::string(path))) Fail(path, "is declared twice");
  // "Panel/Header/Close" gives the parent "Panel/Header" and the name "Close"; a path without a
  // slash goes directly under the root.
  const auto slash = path.rfind('/');
  engine::GameObject* parent = &root;
  if (slash != std::string_view::npos) {
    parent = root.find(std::string(path.substr(0, slash)));
    // The parent may be an earlier row or a node already under the root, such as a window's
    // "Panel".
    if (!parent) Fail(path, "has no parent row above it");
  }
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  engine::GameObject* node = nullptr;
  switch (kind) {
    case Kind::Node:
      node = WidgetTree::Node(name, parent, size);
      break;
    case Kind::Row:
      node = WidgetTree::Row(name, parent, size, spacing);
      break;
    case Kind::Column:
      node = WidgetTree::Column(name, parent, size, spacing);
      break;
    case Kind::Label:
      node = WidgetTree::Label(name, parent, size)->gameObject();
      break;
    case Kind::Picture:
      node = WidgetTree::Picture(name, parent, size)->gameObject();
      break;
    case Kind::Button:
      node = WidgetTree::Button(name, parent, size)->gameObject();
      break;
    case Kind::Scroll:
      node = WidgetTree::ScrollList(name, parent, size, spacing)->gameObject();
      break;
  }
  // The flags are separate bits, so a row can be both Loose and Hidden.
  if (flags & Loose) node->addComponent<engine::LayoutElement>()->ignoreLayout = true;
  if (flags & Hidden) node->setActive(false);
  return node;
}

}  // namespace Layout::detail
