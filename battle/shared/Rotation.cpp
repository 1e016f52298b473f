/*
 * Turns the root toward a point, by a share of the remaining turn or at once; without a root
 * nothing turns and the getters answer defaults.
 */
#include "battle/shared/Rotation.h"

#include <cmath>

#include "engine/Transform.h"

void Rotation::SetRotation(eng::Vec2 vTargetPos, bool _rightNow) {
  if (!isRotation || !tranRoot) return;
  _vTemp = vROOT_POS() - vTargetPos;
  if (_vTemp.sqrMagnitude() < 1e-10f) return;  // no direction to a target on the root
  // The vector runs from target to root, hence +90 for art that points up: a target straight right
  // gives 180 + 90 = 270, the same as -90.
  p_fAngle = std::atan2(_vTemp.y, _vTemp.x) * 57.29578f + 90;
  thisQuaternion = eng::Quat::AngleZ(p_fAngle);
  tranRoot->rotation(_rightNow
                         ? thisQuaternion
                         : eng::Quat::Lerp(tranRoot->rotation(), thisQuaternion, fRotationSpeed));
}

eng::Vec2 Rotation::vROOT_POS() const {
  return tranRoot ? tranRoot->position().xy() : eng::Vec2{};
}

eng::Vec3 Rotation::vRotation() const {
  return tranRoot ? tranRoot->eulerAngles() : eng::Vec3{};
}

eng::Quat Rotation::THIS_QUATERNION() const {
  return tranRoot ? tranRoot->rotation() : eng::Quat{};
}
