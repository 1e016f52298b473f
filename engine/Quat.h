#pragma once
#include "engine/Vec3.h"

namespace eng {

// Unit quaternion. Euler angles are in degrees, applied z, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat Identity() { return {}; }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  static Quat AngleZ(float deg) { return Euler(0, 0, deg); }
  // Normalised interpolation, the usual cheap blend for small turns.
  static Quat Lerp(Quat a, Quat b, float t);
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);  // degrees between two rotations

  Vec3 eulerAngles() const;  // each in [0, 360)
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;  // rotate a vector
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  bool operator==(const Quat&) const = default;
};

}  // namespace eng
