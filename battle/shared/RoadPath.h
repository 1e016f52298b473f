#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vec2.h"

// The points of a road, in order, as an enemy walking it reads them. Road fills them on
// its first frame.
class RoadPath : public eng::Component {
 public:
  std::vector<eng::Vec2> LIST_ROAD;  // world points, in child order
  int iTotalPoint = 0;

  // Index clamped into the points; a road without points answers the origin.
  eng::Vec2 GetPos(int _index) const;
  eng::Vec2 GetFistPos() const { return GetPos(0); }
  eng::Vec2 GetLastPos() const { return GetPos(iTotalPoint - 1); }
  eng::Vec2 GetMidPos() const { return GetPos(iTotalPoint / 2); }
  bool IsLastIndex(int _index) const { return _index + 1 == iTotalPoint; }
  // The point at _index, moved within a 0.8 circle when _random, except at the end.
  eng::Vec2 GetRandomPos(int _index, bool _random) const;
};
