/*
 * Keeps one process-wide list of window registrations, in order of first registration.
 */
#include "kit/WindowKit.h"

#include <algorithm>

namespace WindowKit {
namespace {
std::vector<Registration>& List() {
  static std::vector<Registration> list;
  return list;
}
}  // namespace

void Record(Registration r) {
  auto& list = List();
  // A repeated name overwrites its entry in place, so the window keeps its position in the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const Registration& x) { return x.name == r.name; });
  if (it != list.end())
    *it = std::move(r);
  else
    list.push_back(std::move(r));
}

const std::vector<Registration>& Windows() { return List(); }

void ResetStatics() {
  for (const auto& r : List())
    if (r.reset) r.reset();
}

}  // namespace WindowKit
