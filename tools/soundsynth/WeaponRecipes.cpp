/*
 * Builds the weapon and power-up sounds of the battle by layering short synthesised parts into one
 * Sound. A recipe starts from an empty buffer, a ready Foley part or a sample generator, then
 * mixes further layers in, each with a start time and a gain. Echo and soft clipping come last
 * where they are used, so they act on the sum of the layers. Filters, noise sources and
 * oscillators are local to a recipe, so no state passes from one sound to the next.
 */
#include "tools/soundsynth/WeaponRecipes.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Delay.h"
#include "tools/soundsynth/Foley.h"
#include "tools/soundsynth/Instrument.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Pitch.h"
#include "tools/soundsynth/Shaper.h"
#include "tools/soundsynth/StateVariableFilter.h"

namespace synth {
namespace {

using Filter = StateVariableFilter;

// Falls to about 0.37 of its start value after tau seconds. With tau 0.3, at t = 0.9 it is
// exp(-3), about 0.05. tau must not be zero.
float decay(double t, double tau) {
  return static_cast<float>(std::exp(-t / tau));
}

// A short slap-back, as if the shot came off the hills around the battlefield.
void echo(Sound& sound, double seconds, float feedback, float wet) {
  // The delay line carries state from frame to frame, so the frames must go through in order. They
  // are replaced in place and the length stays the same, so repeats due after the last frame are
  // lost.
  Delay delay(seconds, feedback, wet, 2500.0);
  for (std::size_t i = 0; i < sound.frames(); ++i) sound.at(i) = delay.process(sound.at(i));
}

}  // namespace

Sound WeaponRecipes::cannonShot() {
  Sound out = Sound::ofSeconds(0.75);
  out.mix(Foley::thump(0.45, 150.0, 42.0), 0.0, 1.0f);
  out.mix(Foley::gunshot(0.5, 1400.0, 70.0, 201), 0.0, 0.8f);
  // Runs before the soft clip, which then also rounds off peaks where the repeats overlap the
  // shot.
  echo(out, 0.11, 0.25f, 0.3f);
  out.softClip(1.5f);
  return out;
}

Sound WeaponRecipes::rocketLaunch() {
  Sound out = Sound::ofSeconds(1.0);
  out.mix(Foley::thump(0.15, 220.0, 90.0), 0.0, 0.7f);
  out.mix(Foley::whoosh(1.0, 400.0, 2600.0, 1.4, 211), 0.0, 0.9f);
  // The motor's roar under the whoosh.
  Noise noise(212);
  OnePole roar(OnePole::Mode::LowPass, 320.0);
  out.mix(Sound::generate(0.9,
                          [&](double t) {
                            // The gain climbs over the first 0.05 s to avoid a click, against the
                            // decay: at t = 0.025 it is 0.5 * 0.92, about 0.46, before the factor
                            // 3.
                            return roar.process(noise.next()) * 3.0f *
                                   static_cast<float>(std::min(1.0, t / 0.05)) * decay(t, 0.3);
                          }),
          0.0, 0.8f);
  return out;
}

Sound WeaponRecipes::antiAircraftShot() {
  // Two quick flak reports.
  Sound out = Sound::ofSeconds(0.42);
  out.mix(Foley::gunshot(0.3, 2600.0, 130.0, 221), 0.0, 1.0f);
  // Starts at 0.1 s and lasts 0.3 s, so it ends at 0.4 s, inside the 0.42 s buffer.
  out.mix(Foley::gunshot(0.3, 2400.0, 120.0, 222), 0.1, 0.8f);
  return out;
}

Sound WeaponRecipes::soldierShot() {
  Sound out = Foley::gunshot(0.3, 3200.0, 190.0, 231);
  echo(out, 0.07, 0.2f, 0.25f);
  return out;
}

Sound WeaponRecipes::missileShot() {
  // The heavy missile: a deep ignition and a long rising roar.
  Sound out = Sound::ofSeconds(1.3);
  out.mix(Foley::thump(0.5, 110.0, 38.0), 0.0, 1.0f);
  out.mix(Foley::whoosh(1.3, 200.0, 1800.0, 0.8, 241), 0.0, 1.0f);
  out.mix(Foley::crackle(0.8, 40.0, 1500.0, 242), 0.05, 0.35f);
  out.softClip(1.4f);
  return out;
}

Sound WeaponRecipes::rocketHit() {
  Sound out = Foley::explosion(0.7, 70.0, 4800.0, 251);
  // Metal hits at 0.08, 0.15 and 0.22 s, at 900, 1280 and 1660.
  for (int i = 0; i < 3; ++i)
    out.mix(Foley::metal(0.12, 900.0 + 380.0 * i, 252 + i), 0.08 + 0.07 * i, 0.2f);
  return out;
}

Sound WeaponRecipes::bossGunShot() {
  // A heavy gun with a metallic ring from the boss's armour.
  Sound out = Sound::ofSeconds(0.8);
  out.mix(Foley::thump(0.5, 120.0, 38.0), 0.0, 1.0f);
  out.mix(Foley::gunshot(0.6, 1100.0, 60.0, 261), 0.0, 0.9f);
  out.mix(Foley::metal(0.6, 240.0, 262), 0.0, 0.4f);
  out.softClip(2.0f);
  return out;
}

Sound WeaponRecipes::freezePowerUp() {
  // Icy wind falling in pitch under a cascade of glassy bells.
  Sound out = Sound::ofSeconds(1.4);
  out.mix(Foley::whoosh(1.4, 3500.0, 900.0, 1.0, 271), 0.0, 0.6f);
  const Instrument bell(Instrument::Kind::Bell);
  const char* notes[] = {"B6", "G6", "E6", "B5", "G5", "E5"};
  for (int i = 0; i < 6; ++i)
    out.mix(bell.render(Pitch::frequency(notes[i]), 0.1, 0.5f), 0.05 * i, 0.6f);
  // The six bells start 0.05 s apart, the last at 0.25 s, so this low note falls on the next step.
  out.mix(bell.render(Pitch::frequency("E4"), 0.5, 0.8f), 0.3, 0.5f);
  return out;
}

Sound WeaponRecipes::hellFirePowerUp() {
  // A roaring blaze that swells, with crackling embers and a deep rumble.
  Noise noise(281);
  Filter flame(Filter::Mode::LowPass, 600.0, 1.0);
  Oscillator rumble(Oscillator::Wave::Sine);
  Oscillator flicker(Oscillator::Wave::Sine);
  Sound out = Sound::generate(1.5, [&](double t) {
    // Zero at both ends, with its peak of about 0.80 at t = 0.25. The base of the power must not
    // go negative, so the 1.5 here has to match the generated length.
    const double swell = std::min(1.0, t / 0.25) * std::pow(1.0 - t / 1.5, 1.2);
    flame.set(700.0 + 900.0 * swell * (1.0 + 0.3 * flicker.next(7.0)), 1.0);
    const float x = 1.8f * flame.process(noise.next()) + 0.6f * rumble.next(48.0);
    return Shaper::softClip(x * static_cast<float>(swell), 2.0f);
  });
  out.mix(Foley::crackle(1.3, 45.0, 2200.0, 282), 0.1, 0.5f);
  out.mix(Foley::thump(0.5, 90.0, 40.0), 0.0, 0.6f);
  return out;
}

Sound WeaponRecipes::bigBombFuse() {
  // A fizzing fuse: narrow-band hiss that flutters, with sparks.
  Noise noise(291);
  Noise flutter(292);
  Filter hiss(Filter::Mode::BandPass, 2400.0, 0.9);
  OnePole smooth(OnePole::Mode::LowPass, 25.0);
  OnePole soften(OnePole::Mode::LowPass, 5000.0);
  Sound out = Sound::generate(1.5, [&](double t) {
    const float wobble = 0.6f + 4.0f * smooth.process(flutter.next());
    // Fades in over 0.05 s and out over the last 0.2 s: at t = 1.4 the factor is 0.5.
    const float ends = static_cast<float>(std::min(1.0, t / 0.05) * std::min(1.0, (1.5 - t) / 0.2));
    return soften.process(hiss.process(noise.next())) * wobble * ends * 1.5f;
  });
  out.mix(Foley::crackle(1.5, 30.0, 2500.0, 293), 0.0, 0.6f);
  return out;
}

}  // namespace synth
