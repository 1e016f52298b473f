#pragma once
#include <cstdint>

#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace eng {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner), changedAt_(++clock_) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void localPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  Quat localRotation() const { return localRotation_; }
  void localRotation(Quat q) {
    localRotation_ = q.normalized();
    Changed();
  }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void localEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void localScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }

  Vec3 position() const;  // world
  void position(Vec3 p);
  Quat rotation() const;
  void rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void eulerAngles(Vec3 e) { rotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

 private:
  friend class Engine;
  // The world position and rotation are remembered until this transform or one above it
  // changes, or the object moves to another parent: reading them again is then a walk
  // comparing stamps instead of a product per level, and gives the same bits.
  void Changed() { changedAt_ = ++clock_; }
  bool Fresh(uint64_t at) const;  // nothing on the way to the root changed since at

  static inline uint64_t clock_ = 0;
  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  uint64_t changedAt_;
  mutable uint64_t positionAt_ = 0, rotationAt_ = 0;  // 0: not worked out yet
  mutable Vec3 position_;
  mutable Quat rotation_;
};

}  // namespace eng
