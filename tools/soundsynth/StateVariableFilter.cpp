/*
 * Runs two coupled integrators per sample and derives each filter mode from their outputs. set()
 * turns cutoff and Q into coefficients but leaves the integrators alone, so it may be called
 * between samples without restarting the sound.
 */
#include "tools/soundsynth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundsynth/Sound.h"

namespace synth {

StateVariableFilter::StateVariableFilter(Mode mode, double cutoff, double resonance) : mode_(mode) {
  set(cutoff, resonance);
}

void StateVariableFilter::set(double cutoff, double resonance) {
  // Skips the costly tangent when nothing changed. The fields start at -1, so the constructor's
  // call normally gets through.
  if (cutoff == cutoff_ && resonance == resonance_) return;
  cutoff_ = cutoff;
  resonance_ = resonance;
  // Stays below half the sample rate, where the tangent would blow up.
  const double hz = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
  g_ = std::tan(std::numbers::pi * hz / kSampleRate);
  k_ = 1.0 / std::max(resonance, 0.1);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float StateVariableFilter::process(float x) {
  // v1 is the band-pass output and v2 the low-pass.
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case Mode::LowPass:
      return static_cast<float>(v2);
    case Mode::BandPass:
      return static_cast<float>(v1);
    case Mode::HighPass:
      return static_cast<float>(x - k_ * v1 - v2);
    case Mode::Notch:
      return static_cast<float>(x - k_ * v1);
  }
  return 0.0f;
}

}  // namespace synth
