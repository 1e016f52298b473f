/*
 * Scrambles a 64-bit counter into doubles, so equal seeds replay equal sequences; next() narrows
 * the result to float.
 */
#include "tools/soundsynth/Noise.h"

namespace synth {

Noise::Noise(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

float Noise::next() {
  return static_cast<float>(uniform(-1.0, 1.0));
}

double Noise::uniform(double lo, double hi) {
  // splitmix64: tiny, fast and good enough for audio.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, giving a fraction from 0 up to just below 1.
  return lo + (hi - lo) * static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace synth
