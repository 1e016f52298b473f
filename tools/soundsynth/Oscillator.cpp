/*
 * Steps a phase through 0 .. 1 and reads the chosen wave from it, one sample per call. The jumps
 * of saw and square are rounded by a correction spread over one sample on either side.
 */
#include "tools/soundsynth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundsynth/Sound.h"

namespace synth {
namespace {

// Smooths a unit step at phase 0 of a wave advancing `dt` per sample.
double polyBlep(double t, double dt) {
  // Just after the wrap this starts at -1 and just before it ends at 1, so the saw passes through
  // 0 at its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double phase, double pulseWidth)
    : wave_(wave), phase_(phase - std::floor(phase)), width_(0.5) {
  this->pulseWidth(pulseWidth);
}

void Oscillator::pulseWidth(double width) {
  width_ = std::clamp(width, 0.05, 0.95);
}

float Oscillator::next(double frequency) {
  // At most half a period per sample, so a single subtraction below is enough to wrap the phase.
  const double dt = std::min(std::fabs(frequency) / kSampleRate, 0.5);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::Saw:
      value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      break;
    case Wave::Square: {
      value = phase_ < width_ ? 1.0 : -1.0;
      value += polyBlep(phase_, dt);
      double falling = phase_ - width_;
      if (falling < 0.0) falling += 1.0;
      // At width 0.25 the raw average is 0.25 - 0.75 = -0.5, the very offset removed next.
      value -= polyBlep(falling, dt);
      // Keep the average at zero whatever the pulse width.
      value -= 2.0 * width_ - 1.0;
      break;
    }
    case Wave::Triangle:
      value = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(value);
}

}  // namespace synth
