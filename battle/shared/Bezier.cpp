/*
 * Blends three points by weight; _time 0.5 gives 0.25, 0.5 and 0.25.
 */
#include "battle/shared/Bezier.h"

eng::Vec2 Bezier::GetBezier(eng::Vec2 _from, eng::Vec2 _mid, eng::Vec2 _to, float _time) {
  const float u = 1 - _time;
  vBezier = u * u * _from + 2 * u * _time * _mid + _time * _time * _to;
  return vBezier;
}
