#include "tools/soundsynth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace synth {
namespace {

// 1 at u = 0 falling to 0 at u = 1 along an exponential curve.
double fall(double u) {
  constexpr double k = 4.0;
  static const double floor = std::exp(-k);
  return (std::exp(-k * std::clamp(u, 0.0, 1.0)) - floor) / (1.0 - floor);
}

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 1e-4)),
      decay_(std::max(decay, 1e-4)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 1e-4)) {}

Envelope Envelope::percussive(double attack, double decay) {
  return Envelope(attack, decay, 0.0, decay);
}

float Envelope::held(double t) const {
  if (t < 0.0) return 0.0f;
  if (t < attack_) return static_cast<float>(t / attack_);
  return static_cast<float>(sustain_ + (1.0 - sustain_) * fall((t - attack_) / decay_));
}

float Envelope::at(double t, double gate) const {
  if (t < gate) return held(t);
  return static_cast<float>(held(gate) * fall((t - gate) / release_));
}

double Envelope::length(double gate) const {
  // A percussive hit has died out at the end of its decay whatever the gate.
  if (sustain_ == 0.0) return std::min(gate, attack_ + decay_) + release_;
  return gate + release_;
}

}  // namespace synth
