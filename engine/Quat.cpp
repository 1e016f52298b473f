/*
 * Builds, combines, blends and reads back rotations held as quaternions. A product applies its
 * right-hand side first, and Euler() and eulerAngles() must keep the same y * x * z order to stay
 * inverses. Rotating a vector relies on unit length, which the two blends restore through
 * normalized().
 */
#include "engine/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;

// fmod keeps the sign, so -90 stays -90 and becomes 270 here. A tiny negative angle plus 360 can
// round to exactly 360, which the last test turns into 0.
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f) a -= 360.f;
  return a;
}
}  // namespace

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // A turn about z alone (2D): qy and qx are then exactly (+0, +0, +0, 1), and so is their
  // product, so skipping them gives the same bits.
  if (xDeg == 0 && yDeg == 0 && !std::signbit(xDeg) && !std::signbit(yDeg)) {
    float hz = zDeg * kDeg * 0.5f;
    return Quat{0, 0, 0, 1} * Quat{0, 0, std::sin(hz), std::cos(hz)};
  }
  // q = qy * qx * qz
  float hx = xDeg * kDeg * 0.5f, hy = yDeg * kDeg * 0.5f, hz = zDeg * kDeg * 0.5f;
  Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quat qy{0, std::sin(hy), 0, std::cos(hy)};
  Quat qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = q v q^-1, expanded
  float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
          v.z + w * tz + (x * ty - y * tx)};
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to hold a direction: gives the identity rather than dividing by almost zero.
  if (m < 1e-8f) return {};
  return {x / m, y / m, z / m, w / m};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float s = dot < 0 ? -1.f : 1.f;  // take the short way round
  Quat r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
         a.w + (s * b.w - a.w) * t};
  return r.normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so negating b picks the shorter arc without changing where it
  // ends.
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  // Nearly equal rotations make sin(th) almost zero, a poor divisor below; the straight blend is
  // close enough here.
  if (dot > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(std::clamp(dot, -1.f, 1.f));
  float sa = std::sin((1 - t) * th) / std::sin(th), sb = std::sin(t * th) / std::sin(th);
  return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
      .normalized();
}

float Quat::Angle(Quat a, Quat b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // The dot product is the cosine of half the angle: for turns of 0 and 90 about z it is 0.7071,
  // so acos gives 45 degrees, doubled to 90. The min keeps rounding from pushing acos out of its
  // domain.
  return std::acos(std::min(dot, 1.f)) * 2.f / kDeg;
}

Vec3 Quat::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinx = 2 * (w * x - y * z);
  sinx = std::clamp(sinx, -1.f, 1.f);
  float ex = std::asin(sinx);
  float ey, ez;
  // With x near 90 or -90 the y and z turns share an axis and only their combination is known, so
  // z is set to 0 and y carries it all.
  if (std::fabs(sinx) > 0.9999f) {
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  } else {
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  }
  return {Wrap360(ex / kDeg), Wrap360(ey / kDeg), Wrap360(ez / kDeg)};
}

}  // namespace eng
