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

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* t = parent();
  Vec3 p = t ? t->InverseTransformPoint(world) : world;
  Vec3 q = localRotation_.inverse() * (p - localPosition_);
  auto inv = [](float s) { return s == 0 ? 0.f : 1.f / s; };
  return {q.x * inv(localScale_.x), q.y * inv(localScale_.y), q.z * inv(localScale_.z)};
}

Vec3 Transform::position() const {
  const Transform* t = parent();
  return t ? t->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vec3 p) {
  const Transform* t = parent();
  localPosition_ = t ? t->InverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
  const Transform* t = parent();
  return t ? t->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(Quat q) {
  const Transform* t = parent();
  localRotation_ = (t ? t->rotation().inverse() * q : q).normalized();
}

Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Vec3::Scale(t->lossyScale(), localScale_) : localScale_;
}

}  // namespace eng
