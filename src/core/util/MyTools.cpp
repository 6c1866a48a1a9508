/*
 * Helpers for counting labels, grey-out, throw arcs and screen shape; they keep no state of their
 * own, and the counting runs on in the tween engine after the call returns.
 */
#include "core/util/MyTools.h"

#include <algorithm>

#include "core/util/Utils.h"
#include "engine/presentation/TweenKinds.h"
#include "engine/ui/Screen.h"
#include "engine/values/Format.h"

namespace MyTools {

engine::Tween DoValueChange(engine::Text& label, double start, double end) {
  // The tween outlives this call, so it holds a handle and skips the write once the label is gone.
  engine::Handle<engine::Text> h(&label);
  return engine::Tweens::floatTo([start] { return start; },
                                 [h](double v) {
                                   if (auto* t = h.get())
                                     t->text = Utils::BigNumberToString(engine::truncateToInt64(v));
                                 },
                                 end, 3.0, engine::targetOf(label))
      .ease(engine::Ease::OutExpo);
}

int DOKill(engine::Text& label, bool complete) { return engine::Tweens::killTarget(&label, complete); }

void SetUITargetToGray(engine::GameObject* root, bool gray, const std::string& grayMaterial) {
  if (!root) return;
  // An empty material name puts the default look back.
  const std::string material = gray ? grayMaterial : std::string();
  for (auto* image : root->getComponentsInChildren<engine::Image>()) image->material = material;
  for (auto* text : root->getComponentsInChildren<engine::Text>()) text->material = material;
}

engine::Vec3 Parabola(engine::Vec3 start, engine::Vec3 end, float height, float t) {
  float c = std::clamp(t, 0.0f, 1.0f);
  engine::Vec3 p = start + (end - start) * c;
  // With height 2, t = 0.25 adds 4 * 2 * 0.1875 = 1.5. Past the end the line stops but this term
  // goes on: t = 1.5 adds -6, so the object drops below the end point.
  p.y += 4 * height * (t - t * t);
  return p;
}

engine::Vec2 Parabola(engine::Vec2 start, engine::Vec2 end, float height, float t) {
  float c = std::clamp(t, 0.0f, 1.0f);
  engine::Vec2 p = start + (end - start) * c;
  p.y += 4 * height * (t - t * t);
  return p;
}

// 1920 by 1080 gives about 1.78 and counts as a phone; 2048 by 1536 gives 1.33 and does not, nor
// does exactly 1.5.
bool IsPhone() { return float(engine::Screen::width()) / float(engine::Screen::height()) > 1.5f; }

}  // namespace MyTools
