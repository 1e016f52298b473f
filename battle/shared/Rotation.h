#pragma once
#include "engine/Fields.h"
#include "engine/Quat.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace eng {
class Transform;
}

// Turns a body toward a point. Owned by whatever turns: an enemy's movement, a tower's
// turret, a rocket, an enemy gun. Art points up (+y) at rotation 0.
class Rotation {
 public:
  eng::Transform* tranRoot = nullptr;  // what it turns: a part of its owner's template
  eng::Quat thisQuaternion;            // the last target rotation
  eng::Vec2 _vTemp;                    // root minus target
  float p_fAngle = 0;                  // the last target angle, degrees
  float fRotationSpeed = 0.2f;         // share of the remaining turn applied per call
  bool isRotation = true;

  template <class V>
  void Fields(V& v) {
    v("fRotationSpeed", fRotationSpeed, {.min = 0, .max = 1});
    v("isRotation", isRotation);
  }

  void Init(eng::Transform* _root) { tranRoot = _root; }
  // Called once per frame while turning, so the turn eases out and depends on the frame
  // rate; _rightNow snaps to the target instead.
  void SetRotation(eng::Vec2 vTargetPos, bool _rightNow);

  eng::Vec2 vROOT_POS() const;
  eng::Vec3 vRotation() const;
  eng::Quat THIS_QUATERNION() const;
  float fROTATION_SPEED() const { return fRotationSpeed; }
  void fROTATION_SPEED(float value) { fRotationSpeed = value; }
  bool IS_ROTATION() const { return isRotation; }
  void IS_ROTATION(bool value) { isRotation = value; }
};
