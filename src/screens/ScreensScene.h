// The management windows of the game scene: each is built in code under "Canvas/WindowLists", where the window
// registry finds it by name.
#pragma once

namespace ScreensScene {
// Adds the windows to the game scene's builders and to the kit's list (WindowKit::Add). Call once per scene
// registration.
void Register();
}  // namespace ScreensScene
