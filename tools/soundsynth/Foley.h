#pragma once
#include <cstdint>

#include "tools/soundsynth/Sound.h"

namespace synth {

// Building blocks the effect recipes share: booms, shots, whooshes, clanks and crackles.
// All are mono and start at t = 0.
class Foley {
 public:
  // An explosion: a falling low thump, a noise blast whose brightness closes down, a rumble
  // tail and a few crackles. `bodyHz` sets its size (lower is bigger).
  static Sound explosion(double seconds, double bodyHz, double brightness, uint32_t seed);
  // A gun report: a sharp crack over a short low body.
  static Sound gunshot(double seconds, double crackHz, double bodyHz, uint32_t seed);
  // A sine whose pitch falls from `fromHz` to `toHz`, dying away in `seconds`.
  static Sound thump(double seconds, double fromHz, double toHz);
  // Band-passed noise sweeping between two centres, swelling in and dying out.
  static Sound whoosh(double seconds, double fromHz, double toHz, double resonance, uint32_t seed);
  // A struck metal part: inharmonic partials over a tick of noise.
  static Sound metal(double seconds, double baseHz, uint32_t seed);
  // Random short pops, `perSecond` on average, thinning out towards the end.
  static Sound crackle(double seconds, double perSecond, double centreHz, uint32_t seed);
};

}  // namespace synth
