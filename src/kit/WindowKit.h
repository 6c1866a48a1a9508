// The windows the game places, registered once each (one line in the library's scene registration):
// `WindowKit::Add<OfficeWindow>("OfficeWindow")` places the window in the game scene through W::Build and records
// it for what walks every window: the table's paths (W::Table, when the window declares one) and the static
// state a new process starts without (W::ResetStatics, when it has one).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/startup/GameScenes.h"
#include "engine/kernel/GameObject.h"

namespace WindowKit {

struct Registration {
  std::string name;                // the window's root under the window list
  std::vector<std::string> paths;  // every row of its table, under the root
  std::function<void()> reset;
};

// Records the registration (a second one of the same name replaces it).
void Record(Registration r);
const std::vector<Registration>& Windows();
// Runs every registered reset: what a test does between two processes.
void ResetStatics();

template <class W>
void Add(std::string_view name) {
  Registration r;
  r.name = std::string(name);
  if constexpr (requires { W::Table(); })
    for (const auto& e : W::Table()) r.paths.emplace_back(e.path);
  if constexpr (requires { W::ResetStatics(); }) r.reset = [] { W::ResetStatics(); };
  Record(std::move(r));
  GameScenes::AddWindow(std::string(name), [](engine::GameObject& lists) { W::Build(lists); });
}

}  // namespace WindowKit
