/*
 * Synthesises the shared booms, shots, sweeps, clanks and pops one sample at a time. Each recipe
 * builds its oscillators, filters and noise sources as locals, and the lambda given to
 * Sound::generate captures them by reference and returns the sample for time t. Those objects
 * carry state between calls, so the lambda has to run once per sample in time order. The explosion
 * also layers a crackle over its own result.
 */
#include "tools/soundsynth/Foley.h"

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

// Exponential fade: 1 at t = 0, about 0.37 at t = tau. It never quite reaches 0, so what remains
// at the end depends on tau: 0.35 of the length leaves about 0.06.
float decay(double t, double tau) {
  return static_cast<float>(std::exp(-t / tau));
}

}  // namespace

Sound Foley::explosion(double seconds, double bodyHz, double brightness, uint32_t seed) {
  const Sweep body(bodyHz * 2.5, bodyHz * 0.6, 0.18);
  const Sweep closing(brightness, 140.0, seconds * 0.55);
  const Envelope blast(0.003, seconds * 0.5, 0.0, seconds * 0.5);
  Oscillator sine(Oscillator::Wave::Sine);
  Noise noise(seed);
  Filter blastFilter(Filter::Mode::LowPass, brightness, 0.8);
  OnePole rumbleFilter(OnePole::Mode::LowPass, 110.0);
  Sound out = Sound::generate(seconds, [&](double t) {
    blastFilter.set(closing.at(t), 0.8);
    // Drawn once and shared by roar and rumble; a second next() would change the noise that every
    // later sample gets.
    const float n = noise.next();
    const float thump = sine.next(body.at(t)) * decay(t, seconds * 0.16);
    const float roar = blastFilter.process(n) * blast.at(t);
    const float rumble = rumbleFilter.process(n) * 6.0f * decay(t, seconds * 0.35);
    return Shaper::softClip(0.9f * thump + 0.8f * roar + 0.7f * rumble, 2.2f);
  });
  // Covers 0.7 of the length from 0.02 s in, so under a 1 s explosion the crackle ends at 0.72 s.
  out.mix(crackle(seconds * 0.7, 25.0, 1800.0, seed + 1), 0.02, 0.25f);
  return out;
}

Sound Foley::gunshot(double seconds, double crackHz, double bodyHz, uint32_t seed) {
  const Sweep body(bodyHz * 2.0, bodyHz * 0.7, 0.05);
  Oscillator sine(Oscillator::Wave::Sine);
  Noise noise(seed);
  Filter crack(Filter::Mode::BandPass, crackHz, 0.9);
  OnePole tail(OnePole::Mode::LowPass, 900.0);
  OnePole soften(OnePole::Mode::LowPass, 7000.0);
  return Sound::generate(seconds, [&](double t) {
    const float n = noise.next();
    const float snap = crack.process(n) * decay(t, 0.012) * 1.6f;
    const float boom = sine.next(body.at(t)) * decay(t, 0.05);
    const float smoke = tail.process(n) * decay(t, seconds * 0.3) * 0.8f;
    // Rises from 0 to 1 in 0.8 ms, because the decays start at full level and would otherwise open
    // with a click.
    const float attack = static_cast<float>(std::min(1.0, t / 0.0008));
    return soften.process(Shaper::softClip((snap + boom + smoke) * attack, 1.8f));
  });
}

Sound Foley::thump(double seconds, double fromHz, double toHz) {
  const Sweep pitch(fromHz, toHz, seconds * 0.4);
  const Envelope amp = Envelope::percussive(0.002, seconds);
  Oscillator sine(Oscillator::Wave::Sine);
  return Sound::generate(seconds, [&](double t) { return sine.next(pitch.at(t)) * amp.at(t); });
}

Sound Foley::whoosh(double seconds, double fromHz, double toHz, double resonance, uint32_t seed) {
  const Sweep centre(fromHz, toHz, seconds);
  Noise noise(seed);
  Filter band(Filter::Mode::BandPass, fromHz, resonance);
  OnePole soften(OnePole::Mode::LowPass, 7000.0);
  return Sound::generate(seconds, [&](double t) {
    band.set(centre.at(t), resonance);
    // Swells over the first third, fades over the rest.
    const double u = t / seconds;
    // Both curves give 1 at u = 0.3, so there is no step between them; at u = 0.65 the fade gives
    // 0.5 to the power 1.5, about 0.35. t must not pass seconds, where 1 - u turns negative and
    // pow returns NaN.
    const double shape = u < 0.3 ? u / 0.3 : std::pow((1.0 - u) / 0.7, 1.5);
    return soften.process(band.process(noise.next())) * static_cast<float>(shape) * 1.5f;
  });
}

Sound Foley::metal(double seconds, double baseHz, uint32_t seed) {
  static constexpr double kPartials[] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double kLevels[] = {1.0, 0.6, 0.35, 0.15};
  Oscillator partials[4] = {
      Oscillator(Oscillator::Wave::Sine, 0.0), Oscillator(Oscillator::Wave::Sine, 0.3),
      Oscillator(Oscillator::Wave::Sine, 0.6), Oscillator(Oscillator::Wave::Sine, 0.1)};
  Noise noise(seed);
  Filter tick(Filter::Mode::BandPass, baseHz * 3.0, 1.5);
  OnePole soften(OnePole::Mode::LowPass, 6500.0);
  return Sound::generate(seconds, [&](double t) {
    float ring = 0.0f;
    for (int p = 0; p < 4; ++p) {
      // Higher partials die sooner, which is what makes it sound struck.
      ring += partials[p].next(baseHz * kPartials[p]) * static_cast<float>(kLevels[p]) *
              decay(t, seconds * 0.35 / (1.0 + p));
    }
    const float attack = static_cast<float>(std::min(1.0, t / 0.0006));
    return soften.process((0.5f * ring + tick.process(noise.next()) * decay(t, 0.006)) * attack);
  });
}

Sound Foley::crackle(double seconds, double perSecond, double centreHz, uint32_t seed) {
  Noise noise(seed);
  Noise timing(seed ^ 0x5A5A5A5Au);
  Filter band(Filter::Mode::BandPass, centreHz, 1.2);
  // Nothing sounds until the first pop because popLevel is 0. A new pop overwrites age and level,
  // so it replaces the one before instead of overlapping it.
  double popAge = 1.0;
  float popLevel = 0.0f;
  return Sound::generate(seconds, [&](double t) {
    const double density = perSecond * (1.0 - 0.8 * t / seconds);
    // Chance that a pop starts in this one sample. Density falls from perSecond to a fifth of it,
    // so 25 per second over 1 s gives about 15 pops.
    if (timing.uniform(0.0, 1.0) < density / kSampleRate) {
      popAge = 0.0;
      popLevel = static_cast<float>(timing.uniform(0.3, 1.0));
    }
    popAge += 1.0 / kSampleRate;
    return band.process(noise.next()) * popLevel * decay(popAge, 0.003) * 3.0f;
  });
}

}  // namespace synth
