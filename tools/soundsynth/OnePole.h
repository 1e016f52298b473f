#pragma once

namespace synth {

// One-pole low- or high-pass: a gentle 6 dB/octave slope for taming highs or removing rumble.
class OnePole {
 public:
  enum class Mode { LowPass, HighPass };

  OnePole(Mode mode, double cutoff);
  void cutoff(double hz);
  float process(float x);

 private:
  Mode mode_;
  double coefficient_ = 0.0;
  double state_ = 0.0;
};

}  // namespace synth
