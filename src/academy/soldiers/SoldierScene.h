// Puts the soldiers into the game scene: the soldier tasks and tree assets (assets/trees/soldier), the gate points
// of the layout, the soldier template with one tree per tree name and the soldier manager.
#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}
class SoldierControl;

namespace SoldierScene {
// Adds the soldiers to the game scene's builders and their trees to the start-up asset checks; call after
// AcademyScene::Register (they need the campus).
void Register();
// The start-up check: every file under <assets>/trees/soldier loads, and every tree name (the soldier template
// carries one tree each) and every tree a tree switches to has a file. Throws naming the file.
void CheckTrees();
// Builds them under the game scene's "Academy" object now.
void Build(engine::GameObject& uiRoot);
// Registers the tasks and loads every soldier tree under `folder` (default: <assets>/trees/soldier); a bad file is
// logged and skipped. Returns how many trees loaded.
int LoadTrees(const std::filesystem::path& folder = {});
// An inactive soldier template under `parent`: navigation agent, body, sleep figure, hit-point bar and one tree
// component per tree name that has an asset.
SoldierControl* MakeTemplate(engine::GameObject* parent);
}  // namespace SoldierScene
