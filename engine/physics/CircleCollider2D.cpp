/*
 * Tests a world point by comparing squared distances, which needs no square root; the rim counts
 * as inside.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace eng {

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  const Transform& t = transform();
  Vec2 center = t.TransformPoint(offset).xy();
  Vec3 s = t.lossyScale();
  // The absolute values keep the radius positive for mirrored objects.
  float r = radius * std::max(std::abs(s.x), std::abs(s.y));
  return (world - center).sqrMagnitude() <= r * r;
}

}  // namespace eng
