#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units; scaled by the larger of the object's x and y scale

  bool OverlapPoint(Vec2 world) const override;

  template <class V>
  void Fields(V& v) {
    v("radius", radius, {.min = 0});
    v("offset", offset);
  }
};

}  // namespace eng
