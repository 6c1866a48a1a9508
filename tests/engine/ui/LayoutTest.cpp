#include <gtest/gtest.h>

#include <sstream>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/kernel/Templates.h"
#include "engine/ui/Input.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

RectTransform* Canvas0() {
  RectTransform* canvas = RectTransform::create("Canvas");
  canvas->gameObject()->addComponent<Canvas>();
  return canvas;
}

RectTransform* Child(RectTransform* parent, const std::string& name, Vec2 size) {
  RectTransform* rt = RectTransform::create(name, parent->gameObject());
  rt->sizeDelta = size;
  return rt;
}

TEST(Layout, VerticalGroupStacksActiveChildrenWithPaddingAndSpacingAndTheFitterSizesTheList) {
  Runtime rt;
  RectTransform* list = Child(Canvas0(), "List", {300, 10});
  list->anchoredPosition = {0, 0};  // centred: top-left corner at (390, 965)
  auto* group = list->gameObject()->addComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 5};
  group->spacing = 4;
  group->childControlWidth = true;
  list->gameObject()->addComponent<ContentSizeFitter>();
  RectTransform* a = Child(list, "A", {50, 40});
  RectTransform* hidden = Child(list, "Hidden", {50, 500});
  hidden->gameObject()->setActive(false);
  RectTransform* b = Child(list, "B", {80, 60});
  RectTransform* free = Child(list, "Free", {10, 10});
  free->gameObject()->addComponent<LayoutElement>()->ignoreLayout = true;
  free->anchoredPosition = {7, 7};
  Layout::rebuildNow(list);

  // 20 + 40 + 4 + 60 + 5: the inactive and the ignored children take no room.
  EXPECT_FLOAT_EQ(list->size().y, 129);
  Rect top = list->worldRect();
  Rect ra = a->worldRect(), rb = b->worldRect();
  EXPECT_FLOAT_EQ(ra.yMax(), top.yMax() - 20);
  EXPECT_FLOAT_EQ(rb.yMax(), ra.yMin() - 4);
  EXPECT_FLOAT_EQ(ra.xMin(), top.xMin() + 10);
  EXPECT_FLOAT_EQ(ra.width, 280) << "the group sets the inner width";
  EXPECT_FLOAT_EQ(rb.height, 60);
  EXPECT_EQ(free->anchoredPosition, (Vec2{7, 7}));
}

TEST(Layout, HorizontalAndGridGroupsNeverOverlapTheirChildren) {
  Runtime rt;
  RectTransform* canvas = Canvas0();
  RectTransform* row = Child(canvas, "Row", {10, 80});
  auto* h = row->gameObject()->addComponent<HorizontalLayoutGroup>();
  h->spacing = 6;
  h->padding = {3, 0, 0, 0};
  auto* fit = row->gameObject()->addComponent<ContentSizeFitter>();
  fit->horizontalFit = true;
  fit->verticalFit = false;
  std::vector<RectTransform*> buttons;
  for (float w : {40.f, 70.f, 30.f}) buttons.push_back(Child(row, "B" + std::to_string(int(w)), {w, 50}));

  RectTransform* grid = Child(canvas, "Grid", {330, 10});
  auto* g = grid->gameObject()->addComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  grid->gameObject()->addComponent<ContentSizeFitter>();
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, "C" + std::to_string(i), {1, 1}));
  Layout::rebuildAll();

  EXPECT_FLOAT_EQ(row->size().x, 3 + 40 + 6 + 70 + 6 + 30);
  for (std::size_t i = 1; i < buttons.size(); ++i)
    EXPECT_FLOAT_EQ(buttons[i]->worldRect().xMin(), buttons[i - 1]->worldRect().xMax() + 6);
  EXPECT_EQ(g->columns(), 3);  // 3 × 100 + 2 × 10 fit in 330
  EXPECT_FLOAT_EQ(grid->size().y, 3 * 50 + 2 * 5);
  EXPECT_FLOAT_EQ(cells[3]->worldRect().yMax(), cells[0]->worldRect().yMin() - 5);
  EXPECT_FLOAT_EQ(cells[3]->worldRect().xMin(), cells[0]->worldRect().xMin());
  EXPECT_FLOAT_EQ(cells[2]->worldRect().width, 100);
  // A tap between two cells hits neither.
  Rect c0 = cells[0]->worldRect();
  cells[0]->gameObject()->addComponent<Image>();
  cells[1]->gameObject()->addComponent<Image>();
  EXPECT_EQ(Input::raycastUI({c0.xMax() + 5, c0.centerY()}), nullptr);
  EXPECT_EQ(Input::raycastUI({c0.centerX(), c0.centerY()}), cells[0]->gameObject());
}

// Trees where the order of layout matters: fitted rows inside fitted rows inside a fitted list (children must be
// laid out before their parents), groups that set their children's widths (a second pass settles those), trees
// changed after they were made (reordered children, a subtree moved to another root, a clone, a destroyed row, a
// root moved first among the roots), inactive and disabled groups, and a bar under a world object.
struct Forest {
  RectTransform* list = nullptr;
  RectTransform* firstRow = nullptr;

  static RectTransform* Row(RectTransform* parent, const std::string& name, std::vector<float> widths) {
    RectTransform* row = Child(parent, name, {10, 10});
    row->gameObject()->addComponent<HorizontalLayoutGroup>()->spacing = 3;
    auto* fit = row->gameObject()->addComponent<ContentSizeFitter>();
    fit->horizontalFit = true;
    RectTransform* cell = nullptr;
    for (float w : widths) {
      // Each cell is a fitted column of two labels.
      cell = Child(row, name + "-" + std::to_string(int(w)), {w, 5});
      auto* col = cell->gameObject()->addComponent<VerticalLayoutGroup>();
      col->padding = {1, 1, 2, 2};
      cell->gameObject()->addComponent<ContentSizeFitter>();
      Child(cell, "Top", {w, 20});
      Child(cell, "Bottom", {w / 2, 15 + w / 10});
    }
    // A stretched backdrop follows the row's width; the strip on it places its icons from that width.
    RectTransform* back = Child(row, name + "-back", {0, 0});
    back->stretch();
    back->gameObject()->addComponent<LayoutElement>()->ignoreLayout = true;
    auto* strip = back->gameObject()->addComponent<GridLayoutGroup>();
    strip->cellSize = {30, 10};
    for (int i = 0; i < 5; ++i) Child(back, "icon", {1, 1});
    return row;
  }

  Forest() {
    RectTransform* canvas = Canvas0();
    list = Child(canvas, "List", {500, 10});
    auto* v = list->gameObject()->addComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    v->padding = {5, 5, 5, 5};
    list->gameObject()->addComponent<ContentSizeFitter>();
    firstRow = Row(list, "R0", {40, 60});
    Row(list, "R1", {100});
    RectTransform* r2 = Row(list, "R2", {20, 20, 90});
    Row(list, "R3", {70, 10});
    // Rows that the list controls the width of hold a strip that follows it.
    RectTransform* wide = Child(canvas, "Wide", {300, 10});
    auto* w = wide->gameObject()->addComponent<VerticalLayoutGroup>();
    w->childControlWidth = true;
    wide->gameObject()->addComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i) {
      RectTransform* line = Child(wide, "Line" + std::to_string(i), {50, 40});
      RectTransform* inner = Child(line, "Inner", {-20, 30});
      inner->anchorMin = {0, 0.5f};
      inner->anchorMax = {1, 0.5f};
      auto* grid = inner->gameObject()->addComponent<GridLayoutGroup>();
      grid->cellSize = {45, 12};
      for (int k = 0; k < 7; ++k) Child(inner, "g", {1, 1});
    }
    // Left as they are: an inactive list, and one whose first group is off (a second on the object is not used).
    RectTransform* hidden = Child(canvas, "Hidden", {100, 100});
    hidden->gameObject()->addComponent<VerticalLayoutGroup>()->spacing = 50;
    Child(hidden, "h1", {10, 10});
    Child(hidden, "h2", {10, 10});
    hidden->gameObject()->setActive(false);
    RectTransform* off = Child(canvas, "Off", {100, 100});
    off->gameObject()->addComponent<HorizontalLayoutGroup>()->setEnabled(false);
    off->gameObject()->addComponent<VerticalLayoutGroup>()->spacing = 7;
    Child(off, "o1", {10, 10});
    Child(off, "o2", {10, 10});

    // A second rectangle root with a list, and a bar under a world object.
    RectTransform* other = RectTransform::create("Other");
    other->sizeDelta = {400, 400};
    auto* h = other->gameObject()->addComponent<HorizontalLayoutGroup>();
    h->spacing = 2;
    h->childControlHeight = true;
    Row(other, "O0", {33});
    GameObject* tower = GameObject::create("Tower", GameObject::create("World"));
    RectTransform* bar = RectTransform::create("Bar", tower);
    bar->gameObject()->addComponent<HorizontalLayoutGroup>()->spacing = 1;
    Child(bar, "pip", {4, 4});
    Child(bar, "pip", {6, 4});

    // Then the trees change.
    r2->gameObject()->setSiblingIndex(0);
    GameObject* moved = list->gameObject()->child(3);  // R3
    moved->setParent(other->gameObject(), false);
    instantiate(*firstRow->gameObject(), list->gameObject());
    destroy(list->gameObject()->child(2));  // R1
    other->gameObject()->setAsFirstSibling();
  }

  // Every rectangle as laid out, in update order.
  static std::string Rects() {
    std::ostringstream out;
    out.precision(9);
    for (GameObject* o : Runtime::current().objects())
      if (auto* rt = o->getComponent<RectTransform>()) {
        Rect r = rt->worldRect();
        out << o->name() << " " << r.x << " " << r.y << " " << r.width << " " << r.height << "\n";
      }
    return out.str();
  }
};

TEST(Layout, RebuildingEveryTreeLaysOutAsEachTreeRebuiltOnItsOwn) {
  std::string each, all;
  {
    Runtime rt;
    Forest f;
    rt.step(1.0 / 60);  // the destroyed row goes
    // Each tree on its own, roots in update order; the bar's tree from its rectangle.
    for (GameObject* o : Runtime::current().objects())
      if (!o->parent()) {
        if (auto* r = o->getComponent<RectTransform>()) {
          Layout::rebuildNow(r);
          continue;
        }
        for (int i = 0; i < o->childCount(); ++i)
          for (int k = 0; k < o->child(i)->childCount(); ++k)
            if (auto* bar = o->child(i)->child(k)->getComponent<RectTransform>()) Layout::rebuildNow(bar);
      }
    each = Forest::Rects();
    // R2, R0 and R0's clone, each as tall as its tallest cell (2 + 20 + 15 + width / 10 + 2).
    EXPECT_FLOAT_EQ(f.list->size().y, 5 + 48 + 4 + 45 + 4 + 45 + 5);
  }
  {
    Runtime rt;
    Forest f;
    rt.step(1.0 / 60);
    Layout::rebuildAll();
    all = Forest::Rects();
  }
  EXPECT_EQ(all, each);
}

// A scroll view of 30 rows of 100 units in a viewport of 450: rows 0-3 and half of row 4 show.
struct ScrollList {
  ScrollView* view = nullptr;
  std::vector<int> clicks;
  std::vector<GameObject*> rows;

  ScrollList() {
    RectTransform* canvas = Canvas0();
    view = ScrollView::create("Scroll View", canvas->gameObject());
    view->gameObject()->getComponent<RectTransform>()->sizeDelta = {400, 450};
    auto* content = view->content->gameObject();
    content->addComponent<VerticalLayoutGroup>()->childControlWidth = true;
    content->addComponent<ContentSizeFitter>();
    for (int i = 0; i < 30; ++i) {
      RectTransform* row = Child(view->content, "Row" + std::to_string(i), {0, 100});
      row->gameObject()->addComponent<Image>();
      row->gameObject()->addComponent<Button>()->onClick.addListener([this, i] { clicks.push_back(i); });
      rows.push_back(row->gameObject());
    }
  }
};

TEST(ScrollView, TheViewportClipsTapsAndADragScrollsWithoutClicking) {
  Runtime rt;
  ScrollList list;
  Rect view = list.view->viewport->worldRect();

  Input::tap(list.rows[2]);
  Input::tap(list.rows[20]);  // laid out far below the viewport
  rt.step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{2}), list.clicks);
  EXPECT_FLOAT_EQ(list.view->content->size().y, 3000);

  // Dragging up by 1000 px moves the content by 1000: row 10 is now at the top; the press began on row 3 and
  // gives no click.
  Vec2 start{view.centerX(), list.rows[3]->getComponent<RectTransform>()->worldRect().centerY()};
  Input::drag(start, start + Vec2{0, 1000}, 0, 5);
  rt.step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{2}), list.clicks);
  EXPECT_FLOAT_EQ(list.view->content->anchoredPosition.y, 1000);
  Input::tap({view.centerX(), view.yMax() - 50});
  rt.step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{2, 10}), list.clicks);
  // A row scrolled above the viewport is clipped too.
  Input::tap(list.rows[2]);
  rt.step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{2, 10}), list.clicks);

  // The content stops at its ends.
  Input::drag({view.centerX(), view.centerY()}, {view.centerX(), view.centerY() + 5000});
  rt.step(1.0 / 60);
  EXPECT_FLOAT_EQ(list.view->content->anchoredPosition.y, 3000 - 450);
  EXPECT_FLOAT_EQ(list.view->verticalNormalizedPosition(), 0);
  Input::drag({view.centerX(), view.centerY()}, {view.centerX(), view.centerY() - 9000});
  rt.step(1.0 / 60);
  EXPECT_FLOAT_EQ(list.view->content->anchoredPosition.y, 0);
}

TEST(ScrollView, AMoveBelowTheDragThresholdStillClicks) {
  Runtime rt;
  ScrollList list;
  Layout::rebuildAll();
  Rect r = list.rows[1]->getComponent<RectTransform>()->worldRect();
  Input::drag({r.centerX(), r.centerY()}, {r.centerX() + 3, r.centerY() + 4});
  rt.step(1.0 / 60);
  EXPECT_EQ((std::vector<int>{1}), list.clicks);
  EXPECT_FLOAT_EQ(list.view->content->anchoredPosition.y, 0);
}

}  // namespace
