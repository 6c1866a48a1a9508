// Small builders of the windows' widget trees: named nodes with their size, labels, images and buttons, and the
// layout groups that place them.
#pragma once

#include <string>

#include "core/texts/NewTextEx.h"
#include "core/widgets/ButtonEx.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Ui.h"

namespace WidgetTree {
// A rect of that size; the other builders start from it.
engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 size);
engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 size = {100, 100});
// A node whose active children are laid out in a column (or a row).
engine::GameObject* Column(const std::string& name, engine::GameObject* parent, engine::Vec2 size, float spacing = 8);
engine::GameObject* Row(const std::string& name, engine::GameObject* parent, engine::Vec2 size, float spacing = 8);
// A text that takes no taps.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 size = {200, 40});
// A localised text (its key follows the language) that takes taps like any text.
NewTextEx* TextEx(const std::string& name, engine::GameObject* parent, engine::Vec2 size);
// An image that takes no taps.
engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 size = {60, 60});
// A vertical scroll view of that size: its "Viewport" clips, and its "Content" lays the children out top to
// bottom with `spacing` between them and grows to hold them.
engine::ScrollView* ScrollList(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                               float spacing = 8);
// Cards of one size, `columns` to a row and centred in `width`, under a node that grows to hold them (a scroll
// list's content takes it as its one row).
engine::GameObject* Grid(const std::string& name, engine::GameObject* parent, float width, engine::Vec2 cell,
                         float spacing, int columns);
// A button with its image; its label (if named) sits inside it.
ButtonEx* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 size = {200, 80});
// A panel anchored at one edge of its parent (anchor, pivot and both anchors at `anchor`), its children in a row
// or a column with `gap` between them and around them.
engine::RectTransform* Edge(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 size,
                            bool row, float gap);
// The window's root under the list: a dimming backdrop "ShieldBg" and the "Panel" in a column, which takes the
// taps on it.
engine::GameObject* WindowRoot(const std::string& name, engine::GameObject& lists, engine::Vec2 panelSize);
}  // namespace WidgetTree
