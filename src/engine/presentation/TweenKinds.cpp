/*
 * Builds the tweens that move, scale, hop, shake, fade and recolour scene objects and widgets.
 * Most factories pass a getter and a setter through on() to Tweens::to, which reads the start
 * value when the tween starts and writes a blend on every frame it plays. The hop and the shake
 * follow formulas of their own, so they hand Tweens::make a set of hooks that share a start
 * position. The callables hold bare pointers, and the target from targetOf() is what ties a tween
 * to the life of its object.
 */
#include "engine/presentation/TweenKinds.h"

#include <cmath>
#include <numbers>

namespace engine {

// The key is the transform's own address, but the life watched is that of its game object. A
// transform without a game object has no life to watch, so its liveness test always answers false.
TweenTarget targetOf(Transform& t) {
  TweenTarget target{&t, nullptr};
  if (GameObject* o = t.gameObject()) {
    target.life = o->lifetime().token();
    target.object = o;
  } else {
    target.alive = [] { return false; };
  }
  return target;
}

// A component brings its own life token, so the tween follows the component itself; `object` stays
// null here.
TweenTarget targetOf(Component& c) {
  TweenTarget target{&c, nullptr};
  target.life = c.lifetime().token();
  return target;
}

namespace {

template <class T, class Get, class Set>
Tween on(TweenTarget target, Get get, Set set, T to, double duration) {
  return Tweens::to<T>(std::move(get), std::move(set), to, duration, std::move(target));
}

}  // namespace

Tween tweenMove(Transform& t, Vec3 to, double d) {
  Transform* p = &t;
  return on<Vec3>(
      targetOf(t), [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, d);
}
Tween tweenMoveX(Transform& t, float x, double d) {
  Transform* p = &t;
  return on<float>(
      targetOf(t), [p] { return p->position().x; },
      [p](float v) {
        // The whole position is read again on each write, so y and z keep whatever other code or a
        // parallel tweenMoveY gave them.
        Vec3 q = p->position();
        q.x = v;
        p->setPosition(q);
      },
      x, d);
}
Tween tweenMoveY(Transform& t, float y, double d) {
  Transform* p = &t;
  return on<float>(
      targetOf(t), [p] { return p->position().y; },
      [p](float v) {
        Vec3 q = p->position();
        q.y = v;
        p->setPosition(q);
      },
      y, d);
}
Tween tweenLocalMove(Transform& t, Vec3 to, double d) {
  Transform* p = &t;
  return on<Vec3>(
      targetOf(t), [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, d);
}
Tween tweenLocalMoveX(Transform& t, float x, double d) {
  Transform* p = &t;
  return on<float>(
      targetOf(t), [p] { return p->localPosition().x; },
      [p](float v) {
        Vec3 q = p->localPosition();
        q.x = v;
        p->setLocalPosition(q);
      },
      x, d);
}
Tween tweenLocalMoveY(Transform& t, float y, double d) {
  Transform* p = &t;
  return on<float>(
      targetOf(t), [p] { return p->localPosition().y; },
      [p](float v) {
        Vec3 q = p->localPosition();
        q.y = v;
        p->setLocalPosition(q);
      },
      y, d);
}
Tween tweenScale(Transform& t, Vec3 to, double d) {
  Transform* p = &t;
  return on<Vec3>(
      targetOf(t), [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, d);
}
// A uniform end value: 1.5 becomes (1.5, 1.5, 1.5). Each axis still blends from its own start.
Tween tweenScale(Transform& t, float to, double d) { return tweenScale(t, Vec3{to, to, to}, d); }
Tween tweenScaleX(Transform& t, float to, double d) {
  Transform* p = &t;
  return on<float>(
      targetOf(t), [p] { return p->localScale().x; }, [p](float v) { p->setLocalScaleX(v); }, to, d);
}

Tween tweenJump(Transform& t, Vec3 to, float height, int count, double d) {
  Transform* p = &t;
  // The begin hook fills this and the other two read it; shared ownership lets separately stored
  // callables see one vector.
  auto start = std::make_shared<Vec3>();
  count = count < 1 ? 1 : count;
  Tweens::Hooks hooks;
  hooks.begin = [p, start](bool) { *start = p->position(); };
  hooks.apply = [p, start, to, height, count](double k) {
    Vec3 v = lerpValue(*start, to, k);
    // The fractional part restarts with each hop: with count 2, both k = 0.25 and k = 0.75 give
    // phase 0.5.
    double phase = k * count - std::floor(k * count);
    // If the caller picks an ease that passes 1, this keeps the overshoot from starting another
    // hop.
    if (k >= 1) phase = 0;
    // The arc is 0 at both ends of a hop and peaks at phase 0.5, where 4 * height * 0.25 equals
    // height. It is added to the straight line towards `to`.
    v.y += float(4 * height * phase * (1 - phase));
    p->setPosition(v);
  };
  hooks.distance = [start, to] { return Vec3::distance(*start, to); };
  return Tweens::make(std::move(hooks), d, targetOf(t)).ease(Ease::Linear);
}

Tween tweenShake(Transform& t, float strength, double d) {
  Transform* p = &t;
  auto start = std::make_shared<Vec3>();
  Tweens::Hooks hooks;
  hooks.begin = [p, start](bool) { *start = p->localPosition(); };
  hooks.apply = [p, start, strength](double k) {
    // The last step puts back the exact start, so no rounding or random offset is left behind.
    if (k >= 1) {
      p->setLocalPosition(*start);
      return;
    }
    // The radius shrinks as k grows: strength 2 at k = 0.25 gives 1.5. The angle is drawn anew on
    // each call, and the offset is added to the saved start, so offsets never accumulate and z
    // stays put.
    float s = strength * float(1 - k);
    double a = Tweens::presentationRandom() * 2 * std::numbers::pi;
    p->setLocalPosition(*start + Vec3{float(std::cos(a)) * s, float(std::sin(a)) * s, 0});
  };
  return Tweens::make(std::move(hooks), d, targetOf(t)).ease(Ease::Linear);
}

Tween tweenAnchoredX(RectTransform& rt, float x, double d) {
  RectTransform* p = &rt;
  // The field is written in place, so y is left alone without a read-back.
  return on<float>(
      targetOf(rt), [p] { return p->anchoredPosition.x; }, [p](float v) { p->anchoredPosition.x = v; }, x, d);
}
Tween tweenAnchoredY(RectTransform& rt, float y, double d) {
  RectTransform* p = &rt;
  return on<float>(
      targetOf(rt), [p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, y, d);
}
Tween tweenAnchored(RectTransform& rt, Vec2 to, double d) {
  RectTransform* p = &rt;
  return on<Vec2>(
      targetOf(rt), [p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, to, d);
}
Tween tweenFade(Graphic& g, float alpha, double d) {
  Graphic* p = &g;
  return on<float>(
      targetOf(g), [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, d);
}
Tween tweenFade(CanvasGroup& g, float alpha, double d) {
  CanvasGroup* p = &g;
  return on<float>(
      targetOf(g), [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, alpha, d);
}
Tween tweenFade(Skeleton& s, float alpha, double d) {
  Skeleton* p = &s;
  return on<float>(
      targetOf(s), [p] { return p->alpha(); }, [p](float v) { p->setAlpha(v); }, alpha, d);
}
Tween tweenFill(Image& image, float amount, double d) {
  Image* p = &image;
  return on<float>(
      targetOf(image), [p] { return p->fillAmount(); }, [p](float v) { p->setFillAmount(v); }, amount, d);
}
// Blends all four channels, alpha included, so a tweenFade running on the same graphic writes the
// same alpha and the later write wins.
Tween tweenColor(Graphic& g, Color to, double d) {
  Graphic* p = &g;
  return on<Color>(
      targetOf(g), [p] { return p->color; }, [p](Color c) { p->color = c; }, to, d);
}

}  // namespace engine
