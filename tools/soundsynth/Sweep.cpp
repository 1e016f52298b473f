/*
 * Glides geometrically from one value to another after a delay: halfway from 200 to 800 it gives
 * 400, not 500.
 */
#include "tools/soundsynth/Sweep.h"

#include <algorithm>
#include <cmath>

namespace synth {

Sweep::Sweep(double from, double to, double seconds, double delay)
    : from_(from), to_(to), seconds_(std::max(seconds, 1e-6)), delay_(delay) {}

double Sweep::at(double t) const {
  const double u = std::clamp((t - delay_) / seconds_, 0.0, 1.0);
  return from_ * std::pow(to_ / from_, u);
}

}  // namespace synth
