#pragma once
#include <cstdint>

namespace synth {

// Seeded white noise; every clip names its own seed so each build writes the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed);

  float next();                          // uniform in -1 .. 1
  double uniform(double lo, double hi);  // for random choices inside a recipe

 private:
  uint64_t state_;
};

}  // namespace synth
