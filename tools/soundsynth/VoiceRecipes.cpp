/*
 * Synthesises a short cry one sample at a time: a saw wave plus noise feeds three parallel
 * band-pass filters, whose sum is saturated, smoothed and shaped by an envelope. The oscillators,
 * noise and filters keep state between samples, so the lambda relies on Sound::generate() calling
 * it once per frame in order.
 */
#include "tools/soundsynth/VoiceRecipes.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Envelope.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Shaper.h"
#include "tools/soundsynth/StateVariableFilter.h"
#include "tools/soundsynth/Sweep.h"

namespace synth {
namespace {

using Filter = StateVariableFilter;

// Centre frequencies in Hz of the three formant filters.
struct Vowel {
  double f1, f2, f3;
};

struct Cry {
  double seconds;
  double pitchFrom, pitchTo;
  Vowel from, to;
  float breath;  // share of noise in the source
  uint32_t seed;
};

constexpr Vowel kA{750, 1150, 2500}, kO{550, 850, 2400}, kUh{650, 1200, 2400}, kU{400, 800, 2300},
    kE{500, 1800, 2500};

constexpr Cry kCries[VoiceRecipes::kCount] = {
    {0.62, 210.0, 120.0, kA, kO, 0.12f, 401},  // "aargh"
    {0.45, 150.0, 95.0, kUh, kU, 0.2f, 402},   // a low grunt
    {0.55, 260.0, 160.0, kE, kA, 0.1f, 403},   // a higher, younger cry
};

double mixIn(double a, double b, double u) {
  return a + (b - a) * u;
}

}  // namespace

Sound VoiceRecipes::dieVoice(int index) {
  // An index out of range picks the nearest cry instead of failing.
  const Cry& cry = kCries[std::clamp(index, 0, kCount - 1)];
  // Holds the starting pitch for the first tenth, glides for eight tenths and rests on the final
  // pitch for the last. In the first cry the fall runs from 0.062 s to 0.558 s.
  const Sweep pitch(cry.pitchFrom, cry.pitchTo, cry.seconds * 0.8, cry.seconds * 0.1);
  const Envelope amp(0.025, 0.15, 0.7, 0.2);
  Oscillator glottis(Oscillator::Wave::Saw);
  Oscillator vibrato(Oscillator::Wave::Sine);
  Noise noise(cry.seed);
  OnePole jitter(OnePole::Mode::LowPass, 12.0);
  OnePole tilt(OnePole::Mode::LowPass, 1000.0);
  OnePole soften(OnePole::Mode::LowPass, 4000.0);
  Filter formants[3] = {Filter(Filter::Mode::BandPass, cry.from.f1, 7.0),
                        Filter(Filter::Mode::BandPass, cry.from.f2, 12.0),
                        Filter(Filter::Mode::BandPass, cry.from.f3, 16.0)};
  const double q[3] = {7.0, 12.0, 16.0};
  const float gains[3] = {1.0f, 0.55f, 0.25f};
  const double gate = cry.seconds - 0.2;
  return Sound::generate(cry.seconds, [&](double t) {
    // One draw per sample feeds both the pitch jitter and the breath. A second draw would change
    // the sequence and so the sound of each cry.
    const float n = noise.next();
    // A 6.5 Hz vibrato of 1.5 % either way, plus noise slowed by the 12 Hz low-pass for an
    // unsteady pitch.
    const double wobble = 1.0 + 0.015 * vibrato.next(6.5) + 0.6 * jitter.process(n);
    const float source = tilt.process(glottis.next(pitch.at(t) * wobble)) + cry.breath * n;
    const double u = std::clamp(t / cry.seconds, 0.0, 1.0);
    const double centres[3] = {mixIn(cry.from.f1, cry.to.f1, u), mixIn(cry.from.f2, cry.to.f2, u),
                               mixIn(cry.from.f3, cry.to.f3, u)};
    float voiced = 0.0f;
    for (int f = 0; f < 3; ++f) {
      // Retunes the filters every sample so the vowel glides without steps.
      formants[f].set(centres[f], q[f]);
      // The band output peaks at Q; divide it out so the gains say what is heard.
      voiced += formants[f].process(source) * gains[f] / static_cast<float>(q[f]);
    }
    // Smoothing comes after the clipping so that it also softens the harmonics the clipping adds.
    return soften.process(Shaper::softClip(voiced * 4.0f, 1.5f)) * amp.at(t, gate);
  });
}

}  // namespace synth
