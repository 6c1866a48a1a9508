/*
 * Turns local position, rotation and scale into world values and back through 2D affine maps.
 * Setters store local values only and mark the caches of the object and its subtree stale; readers
 * rebuild them on demand, parents first. World rotation and scale do not come from the matrix:
 * they are summed and multiplied up the parent chain.
 */
#include "engine/kernel/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/kernel/GameObject.h"

namespace engine {

Vec3 Transform::Affine::apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }

// Applies inner first, then this map. With a = 2 and tx = 10 here and an inner tx of 3, the
// result's tx is 2 * 3 + 10 = 16.
Transform::Affine Transform::Affine::then(const Affine& inner) const {
  Affine r;
  r.a = a * inner.a + b * inner.c;
  r.b = a * inner.b + b * inner.d;
  r.c = c * inner.a + d * inner.c;
  r.d = c * inner.b + d * inner.d;
  r.tx = a * inner.tx + b * inner.ty + tx;
  r.ty = c * inner.tx + d * inner.ty + ty;
  r.sz = sz * inner.sz;
  r.tz = sz * inner.tz + tz;
  return r;
}

Transform::Affine Transform::Affine::inverse() const {
  Affine r;
  float det = a * d - b * c;
  // r is still the identity at this point, so points pass through such an inverse unchanged.
  if (std::fabs(det) < 1e-12f) return r;  // degenerate (a zero scale): no meaningful inverse
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  // A zero z scale counts as 1, so only the z offset is undone.
  r.sz = sz != 0 ? 1 / sz : 1;
  r.tz = -tz * r.sz;
  return r;
}

namespace {
constexpr float kDeg = float(std::numbers::pi / 180.0);
}

Transform::Affine Transform::localMatrix() const {
  // Most objects never turn: +0 degrees gives exactly these without the trigonometry.
  float cs = 1, sn = 0;
  // -0 equals 0 but its sine is -0, so it takes the long way to keep the signs of the zeros.
  if (localRotation_ != 0 || std::signbit(localRotation_)) {
    cs = std::cos(localRotation_ * kDeg);
    sn = std::sin(localRotation_ * kDeg);
  }
  Affine m;
  m.a = cs * localScale_.x;
  m.b = -sn * localScale_.y;
  m.c = sn * localScale_.x;
  m.d = cs * localScale_.y;
  m.tx = localPosition_.x;
  m.ty = localPosition_.y;
  m.sz = localScale_.z;
  m.tz = localPosition_.z;
  return m;
}

Transform::Affine Transform::parentMatrix() const {
  GameObject* p = owner_->parent();
  return p ? p->transform().worldMatrix() : Affine{};
}

void Transform::computeWorld() const {
  // Asking the parent for its matrix fills every cache above first, which is the rule that lets
  // invalidate stop early.
  world_ = parentMatrix().then(localMatrix());
  worldValid_ = true;
}

void Transform::computeInverse() const {
  // worldMatrix() refreshes the world cache if needed, so a valid inverse implies a valid world
  // matrix.
  inverse_ = worldMatrix().inverse();
  inverseValid_ = true;
}

void Transform::invalidateTree() {
  // Cleared before descending; a child already stale ends the walk on its branch.
  worldValid_ = false;
  inverseValid_ = false;
  for (auto& child : owner_->children_) child->transform_.invalidate();
}

Vec3 Transform::position() const {
  GameObject* p = owner_->parent();
  // The local position lies in the parent's space, so the object's own matrix is not needed and
  // not computed.
  return p ? p->transform_.worldMatrix().apply(localPosition_) : Affine{}.apply(localPosition_);
}

void Transform::setPosition(Vec3 world) {
  GameObject* p = owner_->parent();
  // Under a parent at x = 10 with scale 2, world x = 16 is stored as local x = 3.
  localPosition_ = p ? p->transform_.worldInverse().apply(world) : Affine{}.inverse().apply(world);
  invalidate();
}

void Transform::setPositionXY(Vec2 world) {
  GameObject* p = owner_->parent();
  if (p) {
    // The present world z, carried through the inverse so that only x and y move in the world.
    const float z = p->transform_.worldMatrix().apply(localPosition_).z;
    localPosition_ = p->transform_.worldInverse().apply({world.x, world.y, z});
  } else {
    const float z = Affine{}.apply(localPosition_).z;
    localPosition_ = Affine{}.inverse().apply({world.x, world.y, z});
  }
  invalidate();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplied axis by axis, without regard to rotations between the levels.
  for (GameObject* p = owner_->parent(); p; p = p->parent()) s = Vec3::scale(s, p->transform().localScale_);
  return s;
}

float Transform::rotation() const {
  float r = localRotation_;
  // A plain sum of angles: a mirroring negative scale up the chain does not change it, and it is
  // not wrapped to 360.
  for (GameObject* p = owner_->parent(); p; p = p->parent()) r += p->transform().localRotation_;
  return r;
}

void Transform::setRotation(float degrees) {
  GameObject* p = owner_->parent();
  // 90 degrees under a parent turned by 30 is stored as 60.
  localRotation_ = degrees - (p ? p->transform().rotation() : 0.f);
  invalidate();
}

Vec3 Transform::right() const {
  float r = rotation() * kDeg;
  return {std::cos(r), std::sin(r), 0};
}

Vec3 Transform::up() const {
  float r = rotation() * kDeg;
  return {-std::sin(r), std::cos(r), 0};
}

void Transform::setRight(Vec3 direction) {
  // A direction without x and y has no angle, so the object keeps its rotation.
  if (direction.x == 0 && direction.y == 0) return;
  setRotation(std::atan2(direction.y, direction.x) / kDeg);
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldMatrix().apply(local); }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return worldInverse().apply(world); }

// Only turns the vector: position and scale are left out, so its length stays the same, and z
// passes through.
Vec3 Transform::transformDirection(Vec3 local) const {
  float r = rotation() * kDeg, cs = std::cos(r), sn = std::sin(r);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

}  // namespace engine
