// The table builder: rows become nodes under their parent path, members bind, and a table that cannot be built
// as declared fails with the path.
#include "kit/Layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/kernel/Runtime.h"

namespace {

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
  engine::GameObject& Root() { return *engine::RectTransform::create("Card")->gameObject(); }
  std::optional<engine::Runtime> runtime;
};

TEST_F(LayoutTest, RowsAreBuiltUnderTheirParentInOrderAndBound) {
  const std::vector<Layout::Entry<Card>> table = {
      {"Box", Column, {300, 200}, 6, &To<&Card::Box>},
      {"Box/Caption", Label, {120, 40}, 8, &To<&Card::Caption>},
      {"Box/Go", Button, {90, 90}, 8, &To<&Card::Go>},
      {"Mark", Picture, {20, 20}, 8, &To<&Card::Mark>, Layout::Loose | Layout::Hidden},
  };
  auto& root = Root();
  auto* card = Layout::Build(root, table);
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
      ADD_FAILURE() << "built";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
