/*
 * Follows the input with a leaky running average and returns either that average or what remains
 * of the input once it is subtracted.
 */
#include "tools/soundsynth/OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundsynth/Sound.h"

namespace synth {

OnePole::OnePole(Mode mode, double cutoff) : mode_(mode) {
  this->cutoff(cutoff);
}

void OnePole::cutoff(double hz) {
  const double clamped = std::clamp(hz, 1.0, kSampleRate * 0.45);
  // At 1000 Hz this is about 0.133.
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * clamped / kSampleRate);
}

float OnePole::process(float x) {
  state_ += coefficient_ * (x - state_);
  return static_cast<float>(mode_ == Mode::LowPass ? state_ : x - state_);
}

}  // namespace synth
