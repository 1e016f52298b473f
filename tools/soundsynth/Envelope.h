#pragma once

namespace synth {

// Attack-decay-sustain-release envelope evaluated at a time, so a recipe can read it anywhere.
// The attack is linear; decay and release are exponential-shaped and reach their target exactly.
class Envelope {
 public:
  Envelope(double attack, double decay, double sustain, double release);
  // A hit that never sustains: rise in `attack`, fall to silence in `decay`.
  static Envelope percussive(double attack, double decay);

  // Level at `t` seconds for a note held `gate` seconds; silent from gate + release on.
  float at(double t, double gate) const;
  // Level at `t` of a note never released: what a hit is.
  float at(double t) const { return held(t); }
  // Length of a note held `gate` seconds including its release.
  double length(double gate) const;

 private:
  float held(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

}  // namespace synth
