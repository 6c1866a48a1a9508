// Windows by name: how the academy, the HUD and the screens open one another's windows without including them.
// The registry answers with the windows the UI manager listed under "Canvas/WindowLists" (by object name, which
// is the window class's name). A name with no window is logged once and opens nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/windows/Window.h"

namespace WindowRegistry {
// The live window of that name, or null.
Window* Find(std::string_view name);
// <name>.Instance.ShowWindow(args); false when there is no such window.
bool ShowWindow(std::string_view name, const WindowArgs& args = {});
// The same with the opener's completion action.
bool ShowWindow(std::string_view name, std::function<void()> action, const WindowArgs& args = {});
// <name>.Instance.CloseWindow(); false when there is no such window.
bool CloseWindow(std::string_view name);
// Names of the listed windows now shown, in drawing order: the front-most last.
std::vector<std::string> ShownWindows();
}  // namespace WindowRegistry
