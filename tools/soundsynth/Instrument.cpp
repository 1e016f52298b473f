/*
 * Renders a single note of one of five synthetic voices. The public entry picks the voice from the
 * stored kind, and each voice sizes its buffer from its amplitude envelope, so the release tail
 * fits after the gate. A loop then runs oscillators through a filter and scales by envelope and
 * velocity. Oscillators and filters are local to the call, so notes share no state and can be
 * rendered in any order.
 */
#include "tools/soundsynth/Instrument.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Envelope.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Shaper.h"
#include "tools/soundsynth/StateVariableFilter.h"

namespace synth {
namespace {

constexpr double kDt = 1.0 / kSampleRate;
// Filter sweeps are updated every this many samples: far faster than the ear follows a
// sweep, and it keeps a minute of music quick to render.
constexpr std::size_t kControlStep = 16;

// Frequency ratio for an offset in hundredths of a semitone, 1200 to the octave: cents(6) is about
// 1.0035, which moves 440 Hz to about 441.5 Hz.
double cents(double c) {
  return std::pow(2.0, c / 1200.0);
}

}  // namespace

Sound Instrument::render(double frequency, double gate, float velocity) const {
  switch (kind_) {
    case Kind::Bass:
      return bass(frequency, gate, velocity);
    case Kind::Brass:
      return brass(frequency, gate, velocity);
    case Kind::Pad:
      return pad(frequency, gate, velocity);
    case Kind::Pluck:
      return pluck(frequency, gate, velocity);
    case Kind::Bell:
      return bell(frequency, gate, velocity);
  }
  // Reached only if kind_ holds a value outside the enum.
  return {};
}

Sound Instrument::bass(double f, double gate, float velocity) const {
  const Envelope amp(0.004, 0.18, 0.7, 0.07);
  Sound out = Sound::ofSeconds(amp.length(gate));
  Oscillator saw(Oscillator::Wave::Saw);
  Oscillator sub(Oscillator::Wave::Sine);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 400.0, 1.1);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // Velocity opens the filter as well as raising the level, so soft notes are also duller. At
    // velocity 1 the cutoff starts at 1060 Hz and is near 491 Hz after 0.09 s. Frame 0 counts as a
    // control step, so the constructor's 400 Hz is replaced before any sample is filtered.
    if (i % kControlStep == 0) filter.set(160.0 + 900.0 * velocity * std::exp(-t / 0.09), 1.1);
    const float x = 0.6f * saw.next(f) + 0.7f * sub.next(f);
    out.at(i) = Shaper::softClip(filter.process(x) * 1.3f, 1.4f) * amp.at(t, gate) * velocity;
  }
  return out;
}

Sound Instrument::brass(double f, double gate, float velocity) const {
  const Envelope amp(0.035, 0.25, 0.8, 0.16);
  // Has the same release as amp, so the filter closes while the note fades.
  const Envelope brightness(0.06, 0.35, 0.45, 0.16);
  Sound out = Sound::ofSeconds(amp.length(gate));
  Oscillator a(Oscillator::Wave::Saw, 0.0);
  Oscillator b(Oscillator::Wave::Saw, 0.37);
  Oscillator c(Oscillator::Wave::Square, 0.61, 0.35);
  Oscillator vibrato(Oscillator::Wave::Sine);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 800.0, 0.9);
  OnePole soften(OnePole::Mode::LowPass, 5200.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // Vibrato fades in after the attack, as a player would add it.
    const double depth = 0.0045 * std::min(1.0, std::max(0.0, (t - 0.22) / 0.3));
    // Depth stays 0 until 0.22 s and is full at 0.52 s, where 440 Hz swings about 2 Hz either way.
    const double pitch = f * (1.0 + depth * vibrato.next(5.2));
    if (i % kControlStep == 0)
      filter.set(f * 1.5 + 2600.0 * velocity * brightness.at(t, gate), 0.9);
    const float x = 0.45f * a.next(pitch * cents(-6)) + 0.45f * b.next(pitch * cents(6)) +
                    0.25f * c.next(pitch * 0.5);
    out.at(i) =
        soften.process(Shaper::softClip(filter.process(x), 1.2f)) * amp.at(t, gate) * velocity;
  }
  return out;
}

Sound Instrument::pad(double f, double gate, float velocity) const {
  // The attack is slow, so a short gate never reaches full level: a gate of 0.175 s releases from
  // 0.5.
  const Envelope amp(0.35, 0.6, 0.8, 0.7);
  Sound out = Sound::ofSeconds(amp.length(gate));
  // Start phases follow the pitch so the same chord renders the same way every time.
  Oscillator voices[3] = {Oscillator(Oscillator::Wave::Saw, f * 0.013),
                          Oscillator(Oscillator::Wave::Saw, f * 0.029),
                          Oscillator(Oscillator::Wave::Saw, f * 0.047)};
  const double detune[3] = {cents(-9), 1.0, cents(8)};
  Oscillator swell(Oscillator::Wave::Sine, f * 0.005);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 1500.0, 0.7);
  OnePole soften(OnePole::Mode::LowPass, 3200.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // Advanced on every frame although the filter reads it only on control steps; moving it inside
    // the if would slow the swell sixteenfold.
    const double sweep = swell.next(0.3);
    if (i % kControlStep == 0) filter.set(1100.0 + 350.0 * sweep, 0.7);
    float x = 0.0f;
    for (int v = 0; v < 3; ++v) x += voices[v].next(f * detune[v]);
    out.at(i) = soften.process(filter.process(x * 0.33f)) * amp.at(t, gate) * velocity;
  }
  return out;
}

Sound Instrument::pluck(double f, double gate, float velocity) const {
  const Envelope amp(0.002, 0.28, 0.0, 0.08);
  // With sustain at 0, a long gate adds no length: anything from 0.282 s up gives 0.362 s.
  Sound out = Sound::ofSeconds(amp.length(gate));
  Oscillator square(Oscillator::Wave::Square, 0.0, 0.3);
  Oscillator saw(Oscillator::Wave::Saw, 0.5);
  StateVariableFilter filter(StateVariableFilter::Mode::LowPass, 2000.0, 1.4);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // The cutoff settles towards f itself, so the fundamental stays audible at any pitch while the
    // overtones fade.
    if (i % kControlStep == 0) filter.set(f + 3200.0 * velocity * std::exp(-t / 0.06), 1.4);
    const float x = 0.5f * square.next(f) + 0.4f * saw.next(f * cents(4));
    out.at(i) = filter.process(x) * amp.at(t, gate) * velocity;
  }
  return out;
}

Sound Instrument::bell(double f, double gate, float velocity) const {
  // The ring lengthens with the gate: a gate of 0.5 s gives a decay of 1.1 s and, as the release
  // equals the decay, a buffer of 1.6 s.
  const Envelope amp = Envelope::percussive(0.002, 0.9 + 0.4 * gate);
  Sound out = Sound::ofSeconds(amp.length(gate));
  Oscillator carrier(Oscillator::Wave::Sine);
  Oscillator modulator(Oscillator::Wave::Sine);
  Oscillator partial(Oscillator::Wave::Sine);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // The bright strike dies faster than the tone, as on a struck bar.
    const double index = 1.6 * std::exp(-t / 0.12);
    // The swing is at most 0.8 of f at the strike, so the carrier frequency stays positive.
    const double fm = 1.0 + index * modulator.next(f * 3.5) * 0.5;
    const float tone = carrier.next(f * fm) +
                       0.25f * partial.next(f * 2.76) * static_cast<float>(std::exp(-t / 0.25));
    out.at(i) = 0.7f * tone * amp.at(t, gate) * velocity;
  }
  return out;
}

}  // namespace synth
