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
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 position() const;
  void setPosition(Vec3 world);

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  void setLocalScaleX(float x) { localScale_.x = x; }
  // Product of the scales up the chain.
  Vec3 lossyScale() const;

  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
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
  struct Affine;
  Affine localMatrix() const;
  Affine worldMatrix() const;
  Affine parentMatrix() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Vec3 localScale_ = Vec3::one();
  float localRotation_ = 0;
};

}  // namespace engine
