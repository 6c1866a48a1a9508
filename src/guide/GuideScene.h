// Puts the tutorial into the game scene: its tasks and the eight step trees (assets/trees/guide), checked at start;
// the guide layer over everything else on the canvas (mask, click region, finger, dialog, skip button) with the
// manager and one tree per step; and the targets the trees point at.
#pragma once

#include <string>
#include <vector>

#include "core/services/GuideServices.h"

namespace engine {
class GameObject;
}

namespace GuideScene {
// Adds the guide to the game scene's builders (call after every other part, so its layer lies on top and its
// targets exist) and its trees to the start-up asset checks.
void Register();
// The start-up check: every step has a tree file named after it that loads, names its own step and ends the step.
// Throws naming the file.
void CheckTrees();
// Loads the step trees; a bad file is logged and skipped.
void LoadTrees();
// Builds the guide layer and the targets under the UI root now.
void Build(engine::GameObject& uiRoot);

// Where a target is found: a room or facility of the campus, or a node under the canvas.
struct TargetPlace {
  std::string field;  // the global variable's name
  std::string path;   // under "Canvas/" for the interface; a campus lookup ("room:5", "flag:6", ...) otherwise
};
const std::vector<TargetPlace>& Targets();
// The target's object in the running game scene, or null.
engine::GameObject* Resolve(const TargetPlace& place);

// Paths of the guide layer, under the canvas.
inline constexpr const char* LayerPath = "GuideMgr";
inline constexpr const char* DialogPath = "GuideMgr/viewGuide/viewDialog";
inline constexpr const char* RegionPath = "GuideMgr/viewGuide/maskClickRegion";
}  // namespace GuideScene
