// Builds the HUD of the game scene in code: MenuPanel with its edge panels, the currency counters, the HUD
// buttons with their red dots, the task banner and the icon manager, under the UI manager's canvas and below the
// windows. Nodes are named as the game names them ("MenuPanel/BottomMenu/TaskBtn").
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace HudScene {
// Adds the HUD to the game scene's builders. Call once per scene registration.
void Register();
// Builds the HUD under the UI root's canvas now.
void Build(engine::GameObject& uiRoot);
// The types of the HUD buttons whose red dot shows, in building order.
std::vector<std::string> ShownDots();
}  // namespace HudScene
