#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  // local units, before the object's scale

  bool OverlapPoint(Vec2 world) const override;

  template <class V>
  void Fields(V& v) {
    v("size", size, {.min = 0});
    v("offset", offset);
  }
};

}  // namespace eng
