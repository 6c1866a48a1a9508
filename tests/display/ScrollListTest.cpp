// A kit scroll list on the screen, driven by SDL mouse events as the window sends them: only the rows inside its
// viewport are painted and take a click, and a drag scrolls it, stopping at either end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/Events.h"
#include "display/Frame.h"
#include "display/Painter.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"
#include "kit/WidgetTree.h"

namespace {

using namespace engine;
using display::PixelRect;

constexpr int kRows = 10;
constexpr float kRowHeight = 140, kSpacing = 10, kViewHeight = 500;
constexpr Color kRowColor{1, 0, 0, 1};

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

struct ListOnScreen {
  Runtime rt;
  display::View view = display::View::fitting(1280, 720, 1080, 1920);
  display::Composer composer{display::Looks()};
  display::Painter painter{{}};
  display::Frame frame;
  display::OffscreenTarget target{1280, 720};
  display::EventPump pump{view};
  ScrollView* list = nullptr;
  std::vector<int> clicks;

  ListOnScreen() {
    display::Composer::applyView(view);
    auto* canvas = RectTransform::create("Canvas")->gameObject();
    canvas->addComponent<Canvas>();
    list = WidgetTree::ScrollList("List", canvas, {600, kViewHeight}, kSpacing);
    for (int i = 0; i < kRows; ++i) {
      auto* row = WidgetTree::Node("Row" + std::to_string(i), list->content->gameObject(), {600, kRowHeight});
      row->addComponent<Image>()->color = kRowColor;
      row->addComponent<Button>()->onClick.addListener([this, i] { clicks.push_back(i); });
    }
    rt.step(1.0 / 60);
  }
  ~ListOnScreen() { Screen::reset(); }

  // Composes and paints the frame; the row's rectangle in window pixels.
  PixelRect paint(int row) {
    composer.compose(view, frame);
    painter.paint(frame, {0, 0, 0, 1}, target);
    for (auto* d : frame.from("Row" + std::to_string(row))) return d->rect;
    ADD_FAILURE() << "row " << row << " is not in the frame";
    return {};
  }
  bool painted(const PixelRect& r) const { return target.pixel(int(r.x + r.w / 2), int(r.y + r.h / 2)) == 0xFF0000u; }
  void click(const PixelRect& r) {
    const int x = int(r.x + r.w / 2), y = int(r.y + r.h / 2);
    pump.handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y), 1080, 1920);
    pump.handle(Mouse(SDL_MOUSEBUTTONUP, x, y), 1080, 1920);
    rt.step(1.0 / 60);
  }
  // A drag of `dy` window pixels (negative: up) from the middle of the viewport.
  void drag(int dy) {
    const Rect v = list->getComponent<RectTransform>()->worldRect();
    const int x = int(v.centerX() / view.scale), y = int((view.screenHeight() - v.centerY()) / view.scale);
    pump.handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y), 1080, 1920);
    for (int i = 1; i <= 10; ++i) pump.handle(Mouse(SDL_MOUSEMOTION, x, y + dy * i / 10), 1080, 1920);
    pump.handle(Mouse(SDL_MOUSEBUTTONUP, x, y + dy), 1080, 1920);
    rt.step(1.0 / 60);
  }
  float scrolled() const { return list->content->anchoredPosition.y; }
};

TEST(ScrollListOnScreen, OnlyRowsInTheViewportArePaintedAndTakeAClick) {
  ListOnScreen s;
  // Rows 0 to 2 lie wholly inside the 500 high viewport, row 3 reaches past its bottom, row 4 lies below it (on
  // the screen, where the list would run past its panel).
  const PixelRect first = s.paint(0), below = s.paint(4);
  ASSERT_GT(below.h, 10);
  EXPECT_TRUE(s.painted(first));
  EXPECT_FALSE(s.painted(below)) << "a row below the viewport is painted";
  s.click(below);
  EXPECT_TRUE(s.clicks.empty()) << "a row below the viewport took the click";
  s.click(first);
  EXPECT_EQ(s.clicks, std::vector<int>{0});
}

TEST(ScrollListOnScreen, ADragScrollsTheRowsIntoViewAndStopsAtEitherEnd) {
  ListOnScreen s;
  const float travel = kRows * kRowHeight + (kRows - 1) * kSpacing - kViewHeight;
  // Up by 60 window pixels: the content moves up as far in screen units, and the drag clicks nothing.
  s.drag(-60);
  EXPECT_NEAR(s.scrolled(), 60 * s.view.scale, 0.5f);
  EXPECT_TRUE(s.clicks.empty());
  // Far up: stopped with the last row at the viewport's bottom; row 9 is painted and takes a click, row 0 not.
  s.drag(-600);
  EXPECT_FLOAT_EQ(s.scrolled(), travel);
  const PixelRect last = s.paint(9), first = s.paint(0);
  EXPECT_TRUE(s.painted(last));
  EXPECT_FALSE(s.painted(first));
  s.click(first);
  s.click(last);
  EXPECT_EQ(s.clicks, std::vector<int>{9});
  // Far down: back at the top, never above it.
  s.drag(600);
  EXPECT_FLOAT_EQ(s.scrolled(), 0);
  EXPECT_TRUE(s.painted(s.paint(0)));
}

}  // namespace
