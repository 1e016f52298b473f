#pragma once

namespace synth {

// A pitch (or cutoff) glide from one frequency to another over a time, exponential so that it
// moves evenly in musical steps; holds the end value afterwards.
class Sweep {
 public:
  Sweep(double from, double to, double seconds, double delay = 0.0);
  double at(double t) const;

 private:
  double from_;
  double to_;
  double seconds_;
  double delay_;
};

}  // namespace synth
