/*
 * Marks the task's row with a finger and checks that a building window's opening arguments are
 * integers.
 */
#include "kit/BuildingWindow.h"

namespace TaskFinger {
void ShowRow(const std::vector<engine::Handle<engine::GameObject>>& fingers, int n) {
  // Row 2 shows index 1; a number past the end shows none.
  for (std::size_t i = 0; i < fingers.size(); ++i)
    if (auto* f = fingers[i].get()) f->setActive(n > 0 && std::size_t(n - 1) == i);
}
void HideAll(const std::vector<engine::Handle<engine::GameObject>>& fingers) { ShowRow(fingers, 0); }
}  // namespace TaskFinger

bool BuildingWindowArgs(const WindowArgs& args, std::string& why) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (WindowArgAsInt(args[i])) continue;
    why = "argument " + std::to_string(i) + " is not an integer";
    return false;
  }
  // An empty list is accepted, and why stays untouched.
  return true;
}
