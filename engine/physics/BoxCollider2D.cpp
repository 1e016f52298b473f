#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/GameObject.h"

namespace eng {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Transform& t = transform();
  // Into local space on the collider's own plane, so rotation and scale are honoured.
  Vec3 local = t.InverseTransformPoint({world.x, world.y, t.position().z});
  Vec2 d = local.xy() - offset;
  Vec3 s = t.lossyScale();
  if (s.x == 0 || s.y == 0) return false;
  return std::abs(d.x) <= size.x * 0.5f && std::abs(d.y) <= size.y * 0.5f;
}

}  // namespace eng
