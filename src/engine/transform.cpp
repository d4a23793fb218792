/*
 * Maintains the links between parent and child transforms and derives world values from local
 * ones. Nothing is cached: each world query walks up to the root, so a change to an ancestor shows
 * at once and the cost grows with depth. Position and angle work in the plane, while z is summed
 * separately.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/scene_object.h"

namespace bm {

Transform::~Transform() {
  if (parent_) std::erase(parent_->children_, this);
  // Local values are kept, so an orphaned child is now placed as if they were world values.
  for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("setParent: '" + owner_.name() + "' cannot go under itself");

  // Must be read before the links change, since these follow the old parent chain.
  Vec3 worldPos = worldPosition();
  float worldRot = worldRotation();
  Vec3 worldScale = lossyScale();

  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (!keepWorld) return;

  if (!parent_) {
    position_ = worldPos;
    rotation_ = worldRot;
    scale_ = worldScale;
    return;
  }
  Vec3 local = parent_->worldMatrix().inverse().apply(worldPos);
  // The 2D matrix does not carry depth: world z 5 under a parent at z 2 gives local z 3.
  local.z = worldPos.z - parent_->worldPosition().z;
  position_ = local;
  rotation_ = worldRot - parent_->worldRotation();
  Vec3 ps = parent_->lossyScale();
  // World scale 3 under a parent scale of 2 gives 1.5. With a parent scale of 0 no local value can
  // restore it, so the world scale is kept.
  auto divide = [](float v, float by) { return by != 0 ? v / by : v; };
  scale_ = {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y), divide(worldScale.z, ps.z)};
}

Affine2D Transform::localMatrix() const {
  return Affine2D::trs(position_.x, position_.y, rotation_, scale_.x, scale_.y);
}

Affine2D Transform::worldMatrix() const {
  return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::worldPosition() const {
  Affine2D m = worldMatrix();
  float z = 0;
  for (const Transform* t = this; t; t = t->parent_) z += t->position_.z;
  return {m.tx, m.ty, z};
}

void Transform::setWorldPosition(Vec3 world) {
  if (!parent_) {
    position_ = world;
    return;
  }
  Vec3 local = parent_->worldMatrix().inverse().apply(world);
  local.z = world.z - parent_->worldPosition().z;
  position_ = local;
}

float Transform::worldRotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->rotation_;
  return r;
}

Vec3 Transform::lossyScale() const {
  Vec3 s{1, 1, 1};
  // Multiplies axis by axis and ignores rotation between levels, so it is inexact under a turned
  // parent with unequal scales.
  for (const Transform* t = this; t; t = t->parent_) s = {s.x * t->scale_.x, s.y * t->scale_.y, s.z * t->scale_.z};
  return s;
}

}  // namespace bm
