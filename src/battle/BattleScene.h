// Puts the battle into the game scene: the rally building's component for the battlefield kind, wired to the
// battlefield of its own layout (reward box, dispatch point, camera target and limits, assault button, enemy
// building sets, spawn and wander points, rebuild bar).
#pragma once

#include "academy/scene/AcademyLayout.h"

namespace BattleScene {
// The battlefield's layout resource: positions under the rally building.
inline constexpr const char* LayoutPath = "layout/Battlefield";
// Registers the kind and the layout's start-up check; call after AcademyScene::Register and SoldierScene::Register (the
// kind registration replaces the academy's placeholder for it).
void Register();
// Registers the fight tasks and loads the enemy's trees (<assets>/trees/battle); a bad file is logged. Returns how
// many loaded.
int LoadTrees();
// The start-up check: every file under trees/battle loads and the enemy's trees are all there. Throws naming the file.
void CheckTrees();
// The report of the battlefield layout at the last build of the scene.
const AcademyLayout::Report& LastReport();
}  // namespace BattleScene
