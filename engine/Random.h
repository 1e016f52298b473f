#pragma once
#include <cstdint>

#include "engine/Vec2.h"

namespace eng {

// The game's one seedable generator (xoshiro128**), so a seed replays a battle exactly.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // max <= min gives min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static Vec2 insideUnitCircle();
  static uint32_t NextU32();
};

}  // namespace eng
