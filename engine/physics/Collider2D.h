#pragma once
#include "engine/Component.h"
#include "engine/Vec2.h"

namespace eng {

// Base of the 2D touch shapes found by Physics2D point queries. Shapes lie in the plane
// of their object (its world z) and follow its world position, rotation and scale.
class Collider2D : public Component {
 public:
  Vec2 offset;  // shape centre in the object's local space

  virtual bool OverlapPoint(Vec2 world) const = 0;
};

}  // namespace eng
