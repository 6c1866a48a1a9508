// The table builder: rows become nodes under their parent path, members bind, and a table that cannot be built
// as declared fails with the path.
#include "kit/Layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/kernel/Runtime.h"

namespace {

// Has one handle for each sort of target the table binds: the node itself, a text, a button and a
// picture.
struct Card : engine::Component {
  engine::Handle<engine::GameObject> Box;
  engine::Handle<engine::Text> Caption;
  engine::Handle<ButtonEx> Go;
  engine::Handle<engine::Image> Mark;
};

using enum Layout::Kind;
using Layout::To;

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { runtime.emplace(); }
  // Each call makes a new root, so what a failed build leaves behind in one case cannot clash with
  // the paths of the next.
  engine::GameObject& Root() { return *engine::RectTransform::create("Card")->gameObject(); }
  std::optional<engine::Runtime> runtime;
};

TEST_F(LayoutTest, RowsAreBuiltUnderTheirParentInOrderAndBound) {
  // The path alone places a row, so "Box/Caption" goes under "Box", which has to come earlier. The
  // number after the size becomes the spacing of a Column, 6 for Box. Loose takes Mark out of its
  // parent's layout and Hidden leaves it inactive.
  const std::vector<Layout::Entry<Card>> table = {
      {"Box", Column, {300, 200}, 6, &To<&Card::Box>},
      {"Box/Caption", Label, {120, 40}, 8, &To<&Card::Caption>},
      {"Box/Go", Button, {90, 90}, 8, &To<&Card::Go>},
      {"Mark", Picture, {20, 20}, 8, &To<&Card::Mark>, Layout::Loose | Layout::Hidden},
  };
  auto& root = Root();
  auto* card = Layout::Build(root, table);
  // Only Box and Mark hang on the root; Caption and Go are counted under Box.
  ASSERT_EQ(root.childCount(), 2);
  auto* box = root.find("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(card->Box.get(), box);
  EXPECT_EQ(box->getComponent<engine::VerticalLayoutGroup>()->spacing, 6);
  EXPECT_EQ(box->child(0)->name(), "Caption");
  EXPECT_EQ(box->child(1)->name(), "Go");
  EXPECT_EQ(card->Caption.get(), root.find("Box/Caption")->getComponent<engine::Text>());
  EXPECT_FALSE(card->Caption->raycastTarget) << "a label takes no taps";
  EXPECT_EQ(card->Go.get(), root.find("Box/Go")->getComponent<ButtonEx>());
  // The table names no sprite: the button's picture takes the last part of its path.
  EXPECT_EQ(root.find("Box/Go")->getComponent<engine::Image>()->sprite, "Go");
  EXPECT_EQ(root.find("Box/Go")->getComponent<engine::RectTransform>()->sizeDelta.x, 90);
  auto* mark = root.find("Mark");
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(mark->getComponent<engine::LayoutElement>()->ignoreLayout);
  EXPECT_EQ(card->Mark.get(), mark->getComponent<engine::Image>());
}

TEST_F(LayoutTest, ATableThatCannotBeBuiltAsDeclaredNamesThePath) {
  struct Case {
    const char* what;
    std::vector<Layout::Entry<Card>> table;
    const char* message;
  };
  // In the first case the parent is in the table but below its child, so order alone is refused.
  // The repeated path has two different kinds, Column and Row, which shows that the path by itself
  // makes a duplicate. The last two bind a text handle to a picture and a button handle to a
  // label.
  const std::vector<Case> cases = {
      {"parent declared after its child",
       {{"Box/Caption", Label, {120, 40}, 8, &To<&Card::Caption>}, {"Box", Column}},
       "layout: 'Box/Caption' has no parent row above it"},
      {"a path twice", {{"Box", Column}, {"Box", Row}}, "layout: 'Box' is declared twice"},
      {"a text member on a picture row",
       {{"Caption", Picture, {20, 20}, 8, &To<&Card::Caption>}},
       "layout: 'Caption' binds a member of another kind than the row"},
      {"a button member on a label row",
       {{"Go", Label, {20, 20}, 8, &To<&Card::Go>}},
       "layout: 'Go' binds a member of another kind than the row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& root = Root();
    try {
      Layout::Build(root, c.table);
      // Reached only if the table was accepted; it records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "built";
    } catch (const std::logic_error& e) {
      // Both sides are C strings, so the text has to be compared and not the pointers.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

struct Lists : engine::Component {
  engine::Handle<engine::ScrollView> List;
};

// A scroll row: rows declared under its content are laid out top to bottom, the content grows to hold them, and
// the viewport is a mask; a grid under it centres its columns and grows by whole rows.
TEST_F(LayoutTest, AScrollRowsContentGrowsWithItsRowsInsideAMaskedViewport) {
  // No row declares Viewport or Content: the Scroll row makes them itself, which is why later rows
  // can name them as parents.
  const std::vector<Layout::Entry<Lists>> table = {
      {"List", Scroll, {500, 300}, 10, &To<&Lists::List>},
      {"List/Viewport/Content/A", Node, {400, 100}},
      {"List/Viewport/Content/B", Node, {400, 100}},
      {"List/Viewport/Content/C", Node, {400, 100}},
  };
  auto& root = Root();
  auto* lists = Layout::Build(root, table);
  ASSERT_TRUE(lists->List);
  auto* view = lists->List.get();
  EXPECT_NE(view->viewport->gameObject()->getComponent<engine::RectMask2D>(), nullptr);
  auto* grid = WidgetTree::Grid("Grid", view->content->gameObject(), 500, {100, 50}, 20, 3);
  // Seven cells in three columns fill two rows and leave one cell over, so the grid must grow by a
  // whole third row for it.
  for (int i = 0; i < 7; ++i) WidgetTree::Node("Cell" + std::to_string(i), grid);
  // No frame is stepped in this test, so the layout is run by hand before sizes and positions are
  // read.
  engine::Layout::rebuildNow(root.getComponent<engine::RectTransform>());
  // Three rows of 100 and a grid of three rows of 50, 10 between each.
  EXPECT_FLOAT_EQ(grid->getComponent<engine::RectTransform>()->size().y, 3 * 50 + 2 * 20);
  // That is 520 in all, more than the 300 of the scroll row, so the content's height follows its
  // children and not the view.
  EXPECT_FLOAT_EQ(view->content->size().y, 3 * 100 + 190 + 3 * 10);
  const auto top = [&](const char* path) {
    return root.find(std::string("List/Viewport/Content/") + path)->getComponent<engine::RectTransform>()->worldRect();
  };
  // One row of 100 and one gap of 10; y grows upward, so the upper row A has the larger yMax.
  EXPECT_FLOAT_EQ(top("A").yMax() - top("B").yMax(), 110);
  // 3 * 100 + 2 * 20 = 340 of 500: 80 on either side.
  const engine::Rect cell0 = top("Grid/Cell0"), cell2 = top("Grid/Cell2"), cell3 = top("Grid/Cell3");
  EXPECT_FLOAT_EQ(cell0.xMin() - top("Grid").xMin(), 80);
  EXPECT_FLOAT_EQ(top("Grid").xMax() - cell2.xMax(), 80);
  // Cell3 opens the second row: it lies one gap of 20 below Cell0 and, as checked next, starts at
  // the same left edge.
  EXPECT_FLOAT_EQ(cell0.yMin() - cell3.yMax(), 20);
  EXPECT_FLOAT_EQ(cell3.xMin(), cell0.xMin());
}

}  // namespace
