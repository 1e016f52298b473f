#pragma once

namespace synth {

// A phase-accumulating oscillator. Saw and square are band-limited at their edges (polyBLEP)
// so that high notes do not fold back into harsh aliases.
class Oscillator {
 public:
  enum class Wave { Sine, Square, Saw, Triangle };

  explicit Oscillator(Wave wave, double phase = 0.0, double pulseWidth = 0.5);

  // Returns the current sample and advances by one sample at `frequency` Hz.
  float next(double frequency);
  void pulseWidth(double width);  // square only: share of the period spent high, 0.05 .. 0.95
  double phase() const { return phase_; }

 private:
  Wave wave_;
  double phase_;
  double width_;
};

}  // namespace synth
