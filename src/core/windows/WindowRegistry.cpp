#include "core/windows/WindowRegistry.h"

#include <algorithm>
#include <set>

#include "core/windows/UIManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Runtime.h"

namespace {
// Names already reported missing, for the life of the runtime.
struct Missing {
  std::set<std::string, std::less<>> names;
};

Window* Lookup(std::string_view name) {
  if (!UIManager::Instance) return nullptr;
  for (auto& h : UIManager::Instance->WindowsLists)
    if (auto* w = h.get(); w && w->gameObject()->name() == name) return w;
  return nullptr;
}

Window* FindOrReport(std::string_view name) {
  if (auto* w = Lookup(name)) return w;
  auto& missing = engine::Runtime::current().service<Missing>().names;
  // Information, not a warning: a window still to be built is no fault of the running game.
  if (missing.insert(std::string(name)).second) engine::Log::info("window not built yet: " + std::string(name));
  return nullptr;
}
}  // namespace

namespace WindowRegistry {
Window* Find(std::string_view name) { return Lookup(name); }

bool ShowWindow(std::string_view name, const WindowArgs& args) {
  auto* w = FindOrReport(name);
  if (w) w->ShowWindow(args);
  return w != nullptr;
}

bool ShowWindow(std::string_view name, std::function<void()> action, const WindowArgs& args) {
  auto* w = FindOrReport(name);
  if (w) w->ShowWindow(std::move(action), args);
  return w != nullptr;
}

bool CloseWindow(std::string_view name) {
  auto* w = FindOrReport(name);
  if (w) w->CloseWindow();
  return w != nullptr;
}

std::vector<std::string> ShownWindows() {
  std::vector<std::string> out;
  if (!UIManager::Instance) return out;
  std::vector<engine::GameObject*> shown;
  for (auto& h : UIManager::Instance->WindowsLists)
    if (auto* w = h.get(); w && w->IsWindowShowed) shown.push_back(w->gameObject());
  // Drawing order: a window brought to the front (the shop over the offline window) comes last.
  std::stable_sort(shown.begin(), shown.end(),
                   [](engine::GameObject* a, engine::GameObject* b) { return a->siblingIndex() < b->siblingIndex(); });
  for (auto* o : shown) out.push_back(o->name());
  return out;
}
}  // namespace WindowRegistry
