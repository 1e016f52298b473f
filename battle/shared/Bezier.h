#pragma once
#include "engine/Vec2.h"

// The quadratic curve that rockets fly along, from a start through a control point to an
// end.
class Bezier {
 public:
  Bezier() = delete;

  static inline eng::Vec2 vBezier;  // the last point computed

  // The point at _time (0 at _from, 1 at _to); _time is not clamped, so callers may
  // overshoot the end a little.
  static eng::Vec2 GetBezier(eng::Vec2 _from, eng::Vec2 _mid, eng::Vec2 _to, float _time);
};
