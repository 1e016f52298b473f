/*
 * Looks up road points by clamped index, optionally scattering them around the authored spot.
 */
#include "battle/shared/RoadPath.h"

#include <algorithm>

#include "engine/Random.h"

eng::Vec2 RoadPath::GetPos(int _index) const {
  if (LIST_ROAD.empty()) return {};
  return LIST_ROAD[size_t(std::clamp(_index, 0, int(LIST_ROAD.size()) - 1))];
}

eng::Vec2 RoadPath::GetRandomPos(int _index, bool _random) const {
  int i = std::clamp(_index, 0, std::max(iTotalPoint - 1, 0));
  // With iTotalPoint 5, index 4 is the end and stays exact.
  if (IsLastIndex(i) || !_random) return GetPos(i);
  return GetPos(i) + eng::Random::insideUnitCircle() * 0.8f;
}
