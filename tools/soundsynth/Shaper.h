#pragma once

namespace synth {

// Waveshaping: saturation that rounds peaks instead of cutting them.
class Shaper {
 public:
  // tanh-like curve normalised so that 1 stays 1; drive 1 is mild, 4 is a crunchy distortion.
  static float softClip(float x, float drive);
};

}  // namespace synth
