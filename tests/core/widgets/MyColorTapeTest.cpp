// The gradient strip: bands between neighbouring colours, in either direction, rebuilt on change.
#include "core/widgets/MyColorTape.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"

namespace {

using C32 = MyColorTape::Color32;
constexpr C32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class MyColorTapeTest : public ::testing::Test {
 protected:
  // Returns without running a frame. Tests read Vertices() straight away, so that call has to
  // deliver a mesh matching the fields just set.
  MyColorTape* Tape(engine::Vec2 size, std::vector<engine::Color> colors, MyColorTape::DrawDirection dir) {
    auto* rect = engine::RectTransform::create("Tape");
    rect->sizeDelta = size;
    auto* tape = rect->gameObject()->addComponent<MyColorTape>();
    tape->ColorLists = std::move(colors);
    tape->TapeDirection = dir;
    return tape;
  }
  static void ExpectVertex(const MyColorTape::UIVertex& v, float x, float y, C32 c) {
    EXPECT_FLOAT_EQ(v.position.x, x);
    EXPECT_FLOAT_EQ(v.position.y, y);
    EXPECT_FLOAT_EQ(v.position.z, 0);
    EXPECT_EQ(v.color, c);
  }
  engine::Runtime runtime;
};

// Three colours make two bands of four vertices each, hence 8. The rectangle is centred on the
// origin: 100 by 200 spans x from -50 to 50 and y from 100 down to -100.
TEST_F(MyColorTapeTest, VerticalTapeDrawsOneBandPerNeighbouringPairTopDown) {
  auto* tape = Tape({100, 200}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, MyColorTape::DrawDirection::Vertical);
  const auto& v = tape->Vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(tape->RectSize, (engine::Vec2{100, 200}));
  // Red fading to green on top, green to blue below; each band 100 high.
  ExpectVertex(v[0], -50, 100, kRed);
  ExpectVertex(v[1], 50, 100, kRed);
  ExpectVertex(v[2], 50, 0, kGreen);
  ExpectVertex(v[3], -50, 0, kGreen);
  // Bands share no vertices: the green edge at y 0 is repeated here as the start of the second
  // band, with the same colour so that no seam shows.
  ExpectVertex(v[4], -50, 0, kGreen);
  ExpectVertex(v[5], 50, 0, kGreen);
  ExpectVertex(v[6], 50, -100, kBlue);
  ExpectVertex(v[7], -50, -100, kBlue);
}

TEST_F(MyColorTapeTest, HorizontalTapeDrawsBandsLeftToRight) {
  auto* tape = Tape({90, 40}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, MyColorTape::DrawDirection::Horizontal);
  const auto& v = tape->Vertices();
  ASSERT_EQ(v.size(), 12u);
  // Four colours split the width of 90 into three bands of 30. Corners run top left, top right,
  // bottom right, bottom left as in the vertical tape, but here vertices 0 and 3 share the left
  // colour and 1 and 2 the right one.
  ExpectVertex(v[0], -45, 20, kRed);
  ExpectVertex(v[1], -15, 20, kGreen);
  ExpectVertex(v[2], -15, -20, kGreen);
  ExpectVertex(v[3], -45, -20, kRed);
  // The third band starts at index 2 * 4 = 8 and covers x from 15 to 45.
  ExpectVertex(v[8], 15, 20, kBlue);
  ExpectVertex(v[9], 45, 20, kRed);
  ExpectVertex(v[10], 45, -20, kRed);
  ExpectVertex(v[11], 15, -20, kBlue);
}

TEST_F(MyColorTapeTest, FewerThanTwoColoursDrawNothing) {
  // A band needs two neighbouring colours, so one colour gives an empty mesh, just as none does.
  EXPECT_TRUE(Tape({100, 100}, {{1, 0, 0}}, MyColorTape::DrawDirection::Vertical)->Vertices().empty());
  EXPECT_TRUE(Tape({100, 100}, {}, MyColorTape::DrawDirection::Horizontal)->Vertices().empty());
}

TEST_F(MyColorTapeTest, DefaultIsVerticalWhiteToBlack) {
  auto* rect = engine::RectTransform::create("Tape");
  rect->sizeDelta = {10, 10};
  auto* tape = rect->gameObject()->addComponent<MyColorTape>();
  const auto& v = tape->Vertices();
  ASSERT_EQ(v.size(), 4u);
  ExpectVertex(v[0], -5, 5, (C32{255, 255, 255, 255}));
  ExpectVertex(v[2], 5, -5, (C32{0, 0, 0, 255}));
}

TEST_F(MyColorTapeTest, MeshFollowsChangesOfSizeColoursAndDirection) {
  auto* tape = Tape({100, 200}, {{1, 0, 0}, {0, 0, 1}}, MyColorTape::DrawDirection::Vertical);
  ASSERT_EQ(tape->Vertices().size(), 4u);
  tape->ColorLists.push_back({0, 1, 0});
  runtime.step(0.02);  // rebuilt in the frame
  ASSERT_EQ(tape->Vertices().size(), 8u);
  // No frame runs after this change or the change of direction below, so reading the vertices must
  // itself notice them. The top edge moves to 400 / 2 = 200.
  tape->rectTransform()->sizeDelta = {100, 400};
  EXPECT_FLOAT_EQ(tape->Vertices()[0].position.y, 200);
  EXPECT_EQ(tape->RectSize, (engine::Vec2{100, 400}));
  tape->TapeDirection = MyColorTape::DrawDirection::Horizontal;
  EXPECT_FLOAT_EQ(tape->Vertices()[0].position.x, -50);
  // Three colours now make two bands across the width of 100, so the first ends at -50 + 50 = 0.
  EXPECT_FLOAT_EQ(tape->Vertices()[1].position.x, 0);
}

TEST_F(MyColorTapeTest, ColoursBecomeClampedEightBitChannels) {
  // 2 is limited to 1 and -1 to 0 before scaling, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(MyColorTape::ToColor32({2, -1, 0.5f, 1}), (C32{255, 0, 128, 255}));
  EXPECT_EQ(MyColorTape::ToColor32({0.2f, 0.8f, 0, 0}), (C32{51, 204, 0, 0}));
}

}  // namespace
