#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  Rect safe{0, 0, float(Screen::kDefaultWidth), float(Screen::kDefaultHeight)};
};

State& state() {
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

void Screen::setSize(int width, int height) {
  State& s = state();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.safe = Rect{0, 0, float(s.width), float(s.height)};
}

Rect Screen::safeArea() { return state().safe; }
void Screen::setSafeArea(Rect area) { state().safe = area; }
void Screen::reset() { state() = State{}; }

}  // namespace engine
