#pragma once

namespace synth {

// Resonant 12 dB/octave filter (trapezoidal state-variable form), stable while its cutoff moves
// every sample, which filter sweeps and formants need.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, BandPass, HighPass, Notch };

  StateVariableFilter(Mode mode, double cutoff, double resonance);
  // resonance is Q: 0.5 is soft, 0.707 flat, 5 and up rings.
  void set(double cutoff, double resonance);
  float process(float x);

 private:
  Mode mode_;
  double cutoff_ = -1.0;
  double resonance_ = -1.0;
  double g_ = 0.0, k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace synth
