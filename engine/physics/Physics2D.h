#pragma once
#include <vector>

#include "engine/Vec2.h"

namespace eng {

class Collider2D;

// Point queries against every active, enabled 2D collider of the current engine.
class Physics2D {
 public:
  // The hit nearest the viewer: the camera looks toward +z, so the smallest world z wins;
  // on equal z the collider later in tree order (drawn on top) wins. Null when none.
  static Collider2D* OverlapPoint(Vec2 world);
  // Every hit, nearest the viewer first (same order as above).
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
};

}  // namespace eng
