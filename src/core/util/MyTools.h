// Presentation helpers: counting labels, the arc of thrown objects, grey-out of UI subtrees, the phone-shape test.
#pragma once

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/presentation/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/values/Vector.h"

namespace MyTools {

// Counts the label from start to end over 3 s, out-expo; each step shows the value truncated to an integer through
// Utils::BigNumberToString. Returns the tween so that the caller may kill it.
engine::Tween DoValueChange(engine::Text& label, double start, double end);
// Kills the label's running tweens (with complete, the end value is written first); returns how many.
int DOKill(engine::Text& label, bool complete = false);
// Every active image and text under root (root included) gets the grey material, or the default one.
void SetUITargetToGray(engine::GameObject* root, bool gray, const std::string& grayMaterial);
// The arc of a thrown object: the straight line at t clamped to 0..1, raised by 4 * height * (t - t*t) in y with
// the unclamped t, so at t = 0.5 the point stands `height` above the line.
engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t);
engine::Vec2 Parabola(engine::Vec2 start, engine::Vec2 end, float height, float t);
// Screen width over height above 1.5.
bool IsPhone();

}  // namespace MyTools
