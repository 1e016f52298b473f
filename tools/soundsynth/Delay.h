#pragma once
#include <cstddef>
#include <vector>

#include "tools/soundsynth/OnePole.h"

namespace synth {

// Feedback echo; each repeat is darker than the last, like a room rather than a machine.
class Delay {
 public:
  Delay(double seconds, float feedback, float wet, double damping = 4000.0);
  float process(float x);

 private:
  std::vector<float> line_;
  std::size_t index_ = 0;
  float feedback_;
  float wet_;
  OnePole damping_;
};

}  // namespace synth
