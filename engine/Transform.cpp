/*
 * Converts between local and world space by walking up the parent chain. World position and
 * rotation are cached with a stamp from a counter shared by all transforms, and each change takes
 * a new, higher stamp. A value cached at stamp 7 is therefore stale once this transform or an
 * ancestor changes at 8.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * Vec3::Scale(local, localScale_);
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: ancestors first, then translation, rotation and scale.
// An axis scaled by 0 has no inverse and comes back as 0 instead of infinity.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* t = parent();
  Vec3 p = t ? t->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.inverse() * (p - localPosition_);
  auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {q.x * inv(localScale_.x), q.y * inv(localScale_.y), q.z * inv(localScale_.z)};
}

bool Transform::Fresh(uint64_t at) const {
  if (at == 0) return false;
  for (const Transform* t = this; t; t = t->parent())
    if (t->changedAt_ > at) return false;
  return true;
}

Vec3 Transform::position() const {
  if (Fresh(positionAt_)) return position_;
  const Transform* t = parent();
  position_ = t ? t->TransformPoint(localPosition_) : localPosition_;
  positionAt_ = clock_;
  return position_;
}

void Transform::position(Vec3 p) {
  const Transform* t = parent();
  localPosition_ = t ? t->InverseTransformPoint(p) : p;
  Changed();
}

Quat Transform::rotation() const {
  if (Fresh(rotationAt_)) return rotation_;
  const Transform* t = parent();
  rotation_ = t ? t->rotation() * localRotation_ : localRotation_;
  rotationAt_ = clock_;
  return rotation_;
}

void Transform::rotation(Quat q) {
  const Transform* t = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  localRotation_ = (t ? t->rotation().inverse() * q : q).normalized();
  Changed();
}

Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Vec3::Scale(t->lossyScale(), localScale_) : localScale_;
}

}  // namespace eng
