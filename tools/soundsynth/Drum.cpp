/*
 * Synthesises single drum hits sample by sample, with render choosing the recipe. Kick and tom are
 * gliding sines with a noise burst at the attack, driven through a soft clipper; the snare mixes
 * filtered noise with a triangle tone; hats and crash are band-passed noise under an envelope.
 * Oscillators, noise and filters are created anew for each hit, so no state carries over from one
 * to the next.
 */
#include "tools/soundsynth/Drum.h"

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

constexpr double kDt = 1.0 / kSampleRate;
using Filter = StateVariableFilter;

}  // namespace

Sound Drum::render(Kind kind, float velocity, uint32_t seed) {
  switch (kind) {
    case Kind::Kick:
      return kick(velocity, seed);
    case Kind::Snare:
      return snare(velocity, seed);
    case Kind::Hat:
      // Closed and open hats share one recipe and differ only in decay, 45 ms against 220 ms.
      return hat(velocity, seed, 0.045);
    case Kind::OpenHat:
      return hat(velocity, seed, 0.22);
    case Kind::Tom:
      return tom(velocity, seed);
    case Kind::Crash:
      return crash(velocity, seed);
  }
  return {};
}

Sound Drum::kick(float velocity, uint32_t seed) {
  const Envelope body = Envelope::percussive(0.002, 0.38);
  const Sweep pitch(160.0, 46.0, 0.09);
  Sound out = Sound::ofSeconds(0.42);
  Oscillator sine(Oscillator::Wave::Sine);
  Noise noise(seed);
  OnePole click(OnePole::Mode::LowPass, 2500.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // The beater is a click, but one that rises over half a millisecond rather than jumping.
    const float beater = click.process(noise.next()) * static_cast<float>(std::exp(-t / 0.004)) *
                         static_cast<float>(std::min(1.0, t / 0.0005));
    const float x = sine.next(pitch.at(t)) * body.at(t) + 0.5f * beater;
    // Velocity is applied after the clipper, so a softer hit is quieter but keeps the same drive
    // and tone. Scaling before it would also change the distortion.
    out.at(i) = Shaper::softClip(x, 1.6f) * velocity;
  }
  return out;
}

Sound Drum::snare(float velocity, uint32_t seed) {
  const Envelope rattle = Envelope::percussive(0.001, 0.24);
  // The skin dies away much sooner than the rattle, 90 ms against 240 ms, so the hit opens with a
  // pitched knock and ends in wires.
  const Envelope skin = Envelope::percussive(0.001, 0.09);
  const Sweep pitch(230.0, 180.0, 0.05);
  Sound out = Sound::ofSeconds(0.28);
  Oscillator tone(Oscillator::Wave::Triangle);
  Noise noise(seed);
  Filter band(Filter::Mode::BandPass, 3200.0, 0.7);
  OnePole lowCut(OnePole::Mode::HighPass, 700.0);
  OnePole soften(OnePole::Mode::LowPass, 8000.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    // The high-pass removes low noise that the band-pass lets through, leaving the region around
    // 180 to 230 Hz to the head.
    const float wires = lowCut.process(band.process(noise.next())) * rattle.at(t);
    const float head = tone.next(pitch.at(t)) * skin.at(t);
    out.at(i) = soften.process(1.4f * wires + 0.7f * head) * velocity;
  }
  return out;
}

Sound Drum::hat(float velocity, uint32_t seed, double decay) {
  const Envelope amp = Envelope::percussive(0.001, decay);
  // The length follows the decay, giving 55 ms closed and 230 ms open; the extra 10 ms leaves room
  // for the attack.
  Sound out = Sound::ofSeconds(decay + 0.01);
  Noise noise(seed);
  Filter band(Filter::Mode::BandPass, 8500.0, 1.2);
  OnePole soften(OnePole::Mode::LowPass, 11000.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    out.at(i) = soften.process(band.process(noise.next())) * amp.at(i * kDt) * velocity;
  }
  return out;
}

Sound Drum::tom(float velocity, uint32_t seed) {
  // Timpani-like: a long low boom that glides down a little.
  const Envelope body = Envelope::percussive(0.003, 0.7);
  const Sweep pitch(120.0, 88.0, 0.25);
  Sound out = Sound::ofSeconds(0.75);
  Oscillator sine(Oscillator::Wave::Sine);
  Oscillator overtone(Oscillator::Wave::Sine);
  Noise noise(seed);
  OnePole thud(OnePole::Mode::LowPass, 900.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = i * kDt;
    const double f = pitch.at(t);
    const float mallet = thud.process(noise.next()) * static_cast<float>(std::exp(-t / 0.02));
    // The overtone sits a fifth above, 180 Hz over 120 Hz at the start, and fades faster than the
    // body, so the boom ends as a nearly pure tone.
    const float x =
        sine.next(f) + 0.3f * overtone.next(f * 1.5) * static_cast<float>(std::exp(-t / 0.15));
    // The mallet has its own 20 ms decay and so stays outside the body envelope, but both pass
    // through the clipper together.
    out.at(i) = Shaper::softClip(x * body.at(t) + 0.6f * mallet, 1.3f) * velocity;
  }
  return out;
}

Sound Drum::crash(float velocity, uint32_t seed) {
  const Envelope amp = Envelope::percussive(0.002, 1.6);
  Sound out = Sound::ofSeconds(1.62);
  Noise noise(seed);
  // Centred lower than the hats, 5500 Hz against 8500 Hz, for a fuller wash.
  Filter band(Filter::Mode::BandPass, 5500.0, 0.6);
  OnePole soften(OnePole::Mode::LowPass, 9000.0);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    out.at(i) = soften.process(band.process(noise.next())) * amp.at(i * kDt) * velocity;
  }
  return out;
}

}  // namespace synth
