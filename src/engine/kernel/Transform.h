// Position, rotation and scale of a GameObject relative to its parent. Rotation is about the z axis in degrees
// (the game is flat: arrows turn, characters flip by scale x).
#pragma once

#include "engine/values/Vector.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    invalidate();
  }
  Vec3 position() const;
  void setPosition(Vec3 world);
  // setPosition({x, y, position().z}) with one look at the parent: a walker moves on the plane every frame.
  void setPositionXY(Vec2 world);

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidate();
  }
  void setLocalScaleX(float x) {
    localScale_.x = x;
    invalidate();
  }
  // Product of the scales up the chain.
  Vec3 lossyScale() const;

  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    invalidate();
  }
  float rotation() const;
  void setRotation(float degrees);

  // The local x axis in world space; setRight turns the object so that it points along direction.
  Vec3 right() const;
  Vec3 up() const;
  void setRight(Vec3 direction);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;

  void translate(Vec3 delta) { setPosition(position() + delta); }

 private:
  friend class GameObject;
  friend struct RuntimeAccess;
  // 2D affine map of x and y, with z scaled and offset on its own.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Vec3 apply(Vec3 p) const;
    Affine then(const Affine& inner) const;  // this ∘ inner
    Affine inverse() const;
  };
  Affine localMatrix() const;
  // Inline where the cache holds (a walker's parent, every frame); computed out of line where it does not.
  const Affine& worldMatrix() const {
    if (!worldValid_) computeWorld();
    return world_;
  }
  const Affine& worldInverse() const {
    if (!inverseValid_) computeInverse();
    return inverse_;
  }
  void computeWorld() const;
  void computeInverse() const;
  Affine parentMatrix() const;
  // The cached world matrix of this object and of every object below it no longer holds. A valid cache implies
  // valid caches all the way up, so the walk stops at the first object already marked.
  void invalidate() {
    if (worldValid_) invalidateTree();
  }
  void invalidateTree();

  GameObject* owner_;
  Vec3 localPosition_{};
  Vec3 localScale_ = Vec3::one();
  float localRotation_ = 0;
  mutable bool worldValid_ = false;
  mutable bool inverseValid_ = false;  // only while worldValid_
  mutable Affine world_;               // parentMatrix().then(localMatrix()) while worldValid_
  mutable Affine inverse_;             // world_.inverse() while inverseValid_
};

}  // namespace engine
