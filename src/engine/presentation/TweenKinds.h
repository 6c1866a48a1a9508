// Tweens of objects and widgets: moves, scales, jumps and shakes of transforms; anchored x, fades, fills and
// colours of UI nodes; skeleton alpha. Each targets the transform or widget, so killTarget(&it) stops it, and each
// dies silently with its object.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/presentation/Skeleton.h"
#include "engine/presentation/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/values/Color.h"
#include "engine/values/Vector.h"

namespace engine {

inline Vec2 lerpValue(Vec2 a, Vec2 b, double k) { return a + (b - a) * float(k); }
inline Vec3 lerpValue(Vec3 a, Vec3 b, double k) { return a + (b - a) * float(k); }
inline Color lerpValue(Color a, Color b, double k) {
  float t = float(k);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline double distanceOf(Vec2 a, Vec2 b) { return Vec2::distance(a, b); }
inline double distanceOf(Vec3 a, Vec3 b) { return Vec3::distance(a, b); }
inline double distanceOf(Color a, Color b) {
  return std::fabs(b.a - a.a) + std::fabs(b.r - a.r) + std::fabs(b.g - a.g) + std::fabs(b.b - a.b);
}
inline Vec2 addValue(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 addValue(Vec3 a, Vec3 b) { return a + b; }
inline Color addValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// The target of a transform tween: killTarget(&transform) finds it; it dies with the object.
TweenTarget targetOf(Transform& t);
// The target of a component tween (an image, a label, a camera controller).
TweenTarget targetOf(Component& c);

Tween tweenMove(Transform& t, Vec3 to, double duration);
Tween tweenMoveX(Transform& t, float x, double duration);
Tween tweenMoveY(Transform& t, float y, double duration);
Tween tweenLocalMove(Transform& t, Vec3 to, double duration);
Tween tweenLocalMoveX(Transform& t, float x, double duration);
Tween tweenLocalMoveY(Transform& t, float y, double duration);
Tween tweenScale(Transform& t, Vec3 to, double duration);
Tween tweenScale(Transform& t, float to, double duration);
Tween tweenScaleX(Transform& t, float to, double duration);
// Moves to `to` while hopping `count` times `height` high (world units).
Tween tweenJump(Transform& t, Vec3 to, float height, int count, double duration);
// Shakes around the start position with a strength that fades out; ends where it began.
Tween tweenShake(Transform& t, float strength, double duration);

Tween tweenAnchoredX(RectTransform& rt, float x, double duration);
Tween tweenAnchoredY(RectTransform& rt, float y, double duration);
Tween tweenAnchored(RectTransform& rt, Vec2 to, double duration);
Tween tweenFade(Graphic& g, float alpha, double duration);
Tween tweenFade(CanvasGroup& g, float alpha, double duration);
Tween tweenFade(Skeleton& s, float alpha, double duration);
Tween tweenFill(Image& image, float amount, double duration);
Tween tweenColor(Graphic& g, Color to, double duration);

}  // namespace engine
