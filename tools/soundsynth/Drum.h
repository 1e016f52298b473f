#pragma once
#include <cstdint>

#include "tools/soundsynth/Sound.h"

namespace synth {

// Drum hits made from sine sweeps and filtered noise.
class Drum {
 public:
  enum class Kind { Kick, Snare, Hat, OpenHat, Tom, Crash };

  // `seed` varies the noise between hits so repeated hats do not sound machine-copied.
  static Sound render(Kind kind, float velocity, uint32_t seed);

 private:
  static Sound kick(float velocity, uint32_t seed);
  static Sound snare(float velocity, uint32_t seed);
  static Sound hat(float velocity, uint32_t seed, double decay);
  static Sound tom(float velocity, uint32_t seed);
  static Sound crash(float velocity, uint32_t seed);
};

}  // namespace synth
