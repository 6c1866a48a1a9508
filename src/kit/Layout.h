// A widget tree declared once, as a table: each row names a node by its path under the root (its parent is the
// row whose path is the prefix, built earlier), its kind, size and spacing, and the member it binds. The same
// path constants serve the table and the tests, so a node's name is written once. The builder throws
// std::logic_error naming the path when a parent is missing, a path repeats or a bound member stays empty (a
// member of the wrong kind for its row).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/widgets/ButtonEx.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Handle.h"
#include "engine/ui/Ui.h"
#include "kit/WidgetTree.h"

namespace Layout {

enum class Kind {
  Node,     // a plain rect
  Row,      // children laid out left to right
  Column,   // children laid out top to bottom
  Label,    // a text that takes no taps
  Picture,  // an image that takes no taps
  Button,   // a ButtonEx with its image (sprite named after the node)
  Scroll,   // a vertical scroll view; its rows go under "<path>/Viewport/Content", laid out top to bottom
};

// Row flags.
enum Flags : unsigned {
  None = 0,
  Loose = 1,   // out of the parent's layout (fingers, popups, floating labels)
  Hidden = 2,  // inactive once built
};

template <class Owner>
struct Entry {
  std::string_view path;
  Kind kind = Kind::Node;
  engine::Vec2 size{100, 100};
  float spacing = 8;
  // Sets the member from the node; false when the node has no component of the member's type.
  bool (*bind)(Owner&, engine::GameObject&) = nullptr;
  unsigned flags = None;
};

namespace detail {
template <class T>
struct MemberOf;
template <class O, class C>
struct MemberOf<engine::Handle<C> O::*> {
  using Owner = O;
  using Component = C;
};
engine::GameObject* Make(engine::GameObject& root, std::string_view path, Kind kind, engine::Vec2 size, float spacing,
                         unsigned flags);
[[noreturn]] void Fail(std::string_view path, const std::string& why);
}  // namespace detail

// The binder of a handle member: `Layout::To<&OfficeWindow::Close>`.
template <auto Member>
bool To(typename detail::MemberOf<decltype(Member)>::Owner& owner, engine::GameObject& node) {
  using C = typename detail::MemberOf<decltype(Member)>::Component;
  if constexpr (std::is_same_v<C, engine::GameObject>)
    owner.*Member = &node;
  else
    owner.*Member = node.getComponent<C>();
  return bool(owner.*Member);
}

// Builds the rows under `root` in table order and returns the nodes, one per row.
template <class Owner>
std::vector<engine::GameObject*> BuildNodes(engine::GameObject& root, const std::vector<Entry<Owner>>& table) {
  std::vector<engine::GameObject*> nodes;
  nodes.reserve(table.size());
  for (const auto& e : table) nodes.push_back(detail::Make(root, e.path, e.kind, e.size, e.spacing, e.flags));
  return nodes;
}

// Binds every row that names a member; a row whose member stays empty fails.
template <class Owner>
void BindNodes(Owner& owner, const std::vector<Entry<Owner>>& table, const std::vector<engine::GameObject*>& nodes) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].bind && !table[i].bind(owner, *nodes[i]))
      detail::Fail(table[i].path, "binds a member of another kind than the row");
}

// An item: adds the component to `root`, builds its rows under it and binds them.
template <class Owner>
Owner* Build(engine::GameObject& root, const std::vector<Entry<Owner>>& table) {
  auto nodes = BuildNodes(root, table);
  auto* owner = root.addComponent<Owner>();
  BindNodes(*owner, table, nodes);
  return owner;
}

// A window: its root under the window list (backdrop and "Panel", see WidgetTree::WindowRoot), then the rows.
template <class W>
W* BuildWindow(engine::GameObject& lists, std::string_view name, engine::Vec2 panelSize,
               const std::vector<Entry<W>>& table) {
  return Build<W>(*WidgetTree::WindowRoot(std::string(name), lists, panelSize), table);
}

// "a/b/c" under "x" is "x/a/b/c"; for tests that reach an item's node inside a window.
inline std::string Under(std::string_view parent, std::string_view path) {
  return std::string(parent) + "/" + std::string(path);
}

}  // namespace Layout
