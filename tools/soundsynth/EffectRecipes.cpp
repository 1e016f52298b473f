/*
 * Builds the interface and battle effects in three ways. Short ones compute each sample in a
 * lambda given to Sound::generate, musical ones place notes and hits on a Sequencer and fold the
 * result to mono, and the rest mix Foley and instrument layers at offsets in seconds. Oscillators,
 * noise and filters are locals captured by reference and carry their state from sample to sample,
 * so each effect starts afresh. Layers that belong together share an offset, and moving one means
 * moving its partners.
 */
#include "tools/soundsynth/EffectRecipes.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Drum.h"
#include "tools/soundsynth/Envelope.h"
#include "tools/soundsynth/Foley.h"
#include "tools/soundsynth/Instrument.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Pitch.h"
#include "tools/soundsynth/Sequencer.h"
#include "tools/soundsynth/Shaper.h"
#include "tools/soundsynth/StateVariableFilter.h"
#include "tools/soundsynth/Sweep.h"

namespace synth {
namespace {

using Filter = StateVariableFilter;
using Wave = Oscillator::Wave;

// Exponential fall with time constant tau: 1 at the start, about 0.37 after one tau and 0.05 after
// three. It never quite reaches zero, so the end of the clip has to come late enough to hide the
// rest.
float decay(double t, double tau) {
  return static_cast<float>(std::exp(-t / tau));
}

// Folds a sequencer rendering into one channel with the same number of frames, so nothing is cut
// off the tail.
Sound mono(const Sound& stereo) {
  Sound out(1, stereo.frames());
  out.mix(stereo, 0.0);
  return out;
}

Sound bell(const char* note, double gate, float velocity) {
  return Instrument(Instrument::Kind::Bell).render(Pitch::frequency(note), gate, velocity);
}

}  // namespace

Sound EffectRecipes::uiClick() {
  const Sweep pitch(2100.0, 1300.0, 0.02);
  const Envelope amp = Envelope::percussive(0.0015, 0.04);
  Oscillator sine(Wave::Sine);
  Noise noise(11);
  Filter tick(Filter::Mode::BandPass, 3200.0, 2.0);
  OnePole soften(OnePole::Mode::LowPass, 6000.0);
  return Sound::generate(0.055, [&](double t) {
    const float body = sine.next(pitch.at(t)) * amp.at(t);
    // The noise tick has a time constant of 3 ms, so it marks the contact and is gone while the
    // tone still sounds.
    return soften.process(body + 0.35f * tick.process(noise.next()) * decay(t, 0.003));
  });
}

Sound EffectRecipes::uiBack() {
  // Two soft blips falling a fifth: the opposite gesture of a confirm.
  Oscillator tri(Wave::Triangle);
  OnePole soften(OnePole::Mode::LowPass, 4000.0);
  const Envelope blip = Envelope::percussive(0.003, 0.075);
  return Sound::generate(0.17, [&](double t) {
    const bool second = t >= 0.07;
    // Time restarts at 0.07 s so the same envelope opens again for the second blip. One oscillator
    // plays both, so its phase runs on through the change from A5 at 880 Hz to D5 at about 587 Hz.
    const double local = second ? t - 0.07 : t;
    const double f = second ? Pitch::frequency("D5") : Pitch::frequency("A5");
    return soften.process(tri.next(f) * blip.at(local) * (second ? 1.0f : 0.8f));
  });
}

Sound EffectRecipes::uiGameover() {
  Sequencer seq(100.0, 5.0);
  const int brass = seq.addPart(Instrument(Instrument::Kind::Brass), 0.8f, 0.0f);
  const int pad = seq.addPart(Instrument(Instrument::Kind::Pad), 0.5f, 0.0f);
  const int bass = seq.addPart(Instrument(Instrument::Kind::Bass), 0.6f, 0.0f);
  // Three notes of 0.5 put the long C4 at 1.5, where the C minor chord, the low C and the second
  // drum also enter.
  seq.phrase(brass, 0.0, "G4:0.5 Eb4:0.5 D4:0.5 C4:3", 0.75f);
  seq.chord(pad, 0.0, 1.5, "Ab", 3, 0.6f);
  seq.chord(pad, 1.5, 3.0, "Cm", 3, 0.6f);
  seq.note(bass, 0.0, 1.5, Pitch::midi("Ab1"), 0.7f);
  seq.note(bass, 1.5, 3.0, Pitch::midi("C2"), 0.7f);
  seq.hit(Drum::Kind::Tom, 0.0, 0.8f);
  seq.hit(Drum::Kind::Tom, 1.5, 0.9f);
  return mono(seq.render(false));
}

Sound EffectRecipes::uiVictory() {
  Sequencer seq(140.0, 6.5);
  const int brass = seq.addPart(Instrument(Instrument::Kind::Brass), 0.8f, 0.0f);
  const int pad = seq.addPart(Instrument(Instrument::Kind::Pad), 0.45f, 0.0f);
  const int bells = seq.addPart(Instrument(Instrument::Kind::Bell), 0.25f, 0.0f);
  const int bass = seq.addPart(Instrument(Instrument::Kind::Bass), 0.5f, 0.0f);
  // The three pickup notes add up to exactly 1.0, so the first G5 lands with the bells, the crash
  // and the F chord.
  seq.phrase(brass, 0.0, "G4:0.333 C5:0.333 E5:0.334 G5:1 E5:0.5 G5:3", 0.85f);
  seq.phrase(bells, 1.0, "C6:0.5 E6:0.5 G6:0.5 C7:2", 0.6f);
  seq.chord(pad, 0.0, 1.0, "C", 3, 0.5f);
  seq.chord(pad, 1.0, 0.5, "F", 3, 0.5f);
  seq.chord(pad, 1.5, 3.5, "C", 3, 0.6f);
  seq.note(bass, 0.0, 1.0, Pitch::midi("C2"), 0.7f);
  seq.note(bass, 1.0, 0.5, Pitch::midi("F2"), 0.7f);
  seq.note(bass, 1.5, 3.5, Pitch::midi("C2"), 0.8f);
  // The roll starts at 0.35 and gains about 0.05 with each stroke as it runs up to the downbeat at
  // 1.0.
  for (double b = 0.0; b < 1.0; b += 1.0 / 6.0) seq.hit(Drum::Kind::Snare, b, 0.35f + 0.3f * b);
  seq.hit(Drum::Kind::Crash, 1.0, 0.45f);
  seq.hit(Drum::Kind::Tom, 1.0, 0.8f);
  return mono(seq.render(false));
}

Sound EffectRecipes::uiStar(int star) {
  // Each star rings higher and adds a note to the chime, so three stars build a fanfare.
  static const char* kRoots[] = {"E5", "G5", "C6"};
  static const char* kFifths[] = {"B5", "D6", "G6"};
  // Out-of-range values use the nearest star: 0 plays star 1 and 7 plays star 3. The index also
  // varies the whoosh seed.
  const int i = std::clamp(star, 1, 3) - 1;
  Sound out = Sound::ofSeconds(1.0);
  out.mix(Foley::whoosh(0.25, 1500.0, 4000.0, 1.2, 40 + i), 0.0, 0.25f);
  out.mix(bell(kRoots[i], 0.3, 0.9f), 0.05);
  out.mix(bell(kFifths[i], 0.3, 0.6f), 0.11);
  // With C6 and G6 already ringing, this E6 completes a C major chord.
  if (star >= 3) out.mix(bell("E6", 0.2, 0.5f), 0.17);
  const Instrument pluck(Instrument::Kind::Pluck);
  // Half the frequency is an octave below the bell's root, which puts some body under the chime.
  out.mix(pluck.render(Pitch::frequency(kRoots[i]) / 2.0, 0.3, 0.6f), 0.05, 0.5f);
  return out;
}

Sound EffectRecipes::explosionBig() {
  Sound out = Foley::explosion(1.5, 42.0, 3200.0, 71);
  out.mix(Foley::thump(1.0, 70.0, 30.0), 0.0, 0.5f);
  return out;
}

Sound EffectRecipes::explosionMedium() {
  // The three sizes share one builder: as the blast shrinks, the first argument falls from 1.5 to
  // 0.95 to 0.55 while the second rises from 42 to 58 to 80. Only the big one adds a separate
  // thump.
  return Foley::explosion(0.95, 58.0, 4200.0, 72);
}

Sound EffectRecipes::explosionSmall() {
  return Foley::explosion(0.55, 80.0, 5200.0, 73);
}

Sound EffectRecipes::bossIsComing() {
  // A low war horn over heavy drums, climbing a minor third: something big is on the road.
  Sequencer seq(92.0, 5.0);
  const int horn = seq.addPart(Instrument(Instrument::Kind::Brass), 0.8f, 0.0f);
  const int low = seq.addPart(Instrument(Instrument::Kind::Bass), 0.7f, 0.0f);
  seq.phrase(horn, 0.0, "D3:1.25 -:0.25 D3:0.5 F3:2.5", 0.8f);
  // Same rhythm and rest as the horn, so both breathe together. The bass stays on D while the horn
  // reaches F3 at 2.0, which makes the minor third heard against it, on the tom and kick.
  seq.phrase(low, 0.0, "D2:1.25 -:0.25 D2:0.5 D2:2.5", 0.8f);
  seq.hit(Drum::Kind::Tom, 0.0, 1.0f);
  seq.hit(Drum::Kind::Tom, 1.5, 0.8f);
  seq.hit(Drum::Kind::Tom, 2.0, 1.0f);
  seq.hit(Drum::Kind::Kick, 2.0, 0.7f);
  Sound out = mono(seq.render(false));
  // Mixed in after the sequencer has rendered, so its offset is in seconds of the finished sound.
  out.mix(Foley::whoosh(2.6, 120.0, 400.0, 0.7, 91), 0.3, 0.4f);
  return out;
}

Sound EffectRecipes::callWave() {
  // A bugle-like call rising a fifth over a snare ruffle.
  Sequencer seq(120.0, 3.2);
  const int horn = seq.addPart(Instrument(Instrument::Kind::Brass), 0.85f, 0.0f);
  seq.phrase(horn, 0.25, "C4:0.5 G4:1.6", 0.85f);
  // A quieter second voice in the same rhythm, a fourth below the first note and a fifth below the
  // second.
  seq.phrase(horn, 0.25, "G3:0.5 C4:1.6", 0.5f);
  // Strokes at 0, 0.0625, 0.125 and 0.1875 grow from 0.3 to 0.6 and lead into the 0.8 stroke at
  // 0.25, where the horns enter.
  for (int i = 0; i < 4; ++i) seq.hit(Drum::Kind::Snare, i * 0.0625, 0.3f + 0.1f * i);
  seq.hit(Drum::Kind::Snare, 0.25, 0.8f);
  seq.hit(Drum::Kind::Tom, 0.25, 0.8f);
  return mono(seq.render(false));
}

Sound EffectRecipes::firework() {
  // Whistle up, a bright bang, then sparkling crackle.
  const Sweep rise(900.0, 2300.0, 0.45);
  Oscillator whistle(Wave::Sine);
  Oscillator wobble(Wave::Sine);
  Sound out = Sound::generate(0.5, [&](double t) {
    // Rises over 50 ms, then falls in a straight line to zero at 0.5 s, the length of the clip, so
    // the whistle ends without a click. The two 0.5 values have to change together.
    const float swell = static_cast<float>(std::min(1.0, t / 0.05) * (1.0 - t / 0.5));
    // The wobble shifts the pitch by up to one per cent, about 20 Hz when the whistle is at 2000
    // Hz.
    return whistle.next(rise.at(t) * (1.0 + 0.01 * wobble.next(18.0))) * swell * 0.4f;
  });
  Sound bang = Foley::explosion(0.4, 110.0, 6000.0, 121);
  Sound all = Sound::ofSeconds(1.4);
  all.mix(out, 0.0);
  all.mix(Foley::whoosh(0.5, 800.0, 2500.0, 1.0, 122), 0.0, 0.3f);
  // The bang starts 20 ms before the whistle ends, when the swell is down to 0.04, so no gap opens
  // between them.
  all.mix(bang, 0.48, 0.9f);
  all.mix(Foley::crackle(0.85, 60.0, 3500.0, 123), 0.55, 0.5f);
  return all;
}

Sound EffectRecipes::fixTowerComplete() {
  // A ratchet tightening, then a single bright ding.
  Sound out = Sound::ofSeconds(0.85);
  // Clicks at 0, 0.07 and 0.14 s climb from 1500 to 1800, and the ding at 0.22 s follows at nearly
  // the same pace.
  for (int i = 0; i < 3; ++i)
    out.mix(Foley::metal(0.06, 1500.0 + 150.0 * i, 130 + i), 0.07 * i, 0.6f);
  out.mix(bell("G5", 0.3, 0.8f), 0.22);
  out.mix(bell("D6", 0.3, 0.5f), 0.22);
  return out;
}

Sound EffectRecipes::powerUpMoreHeart() {
  // A heartbeat, then a warm rising arpeggio.
  Sound out = Sound::ofSeconds(1.0);
  out.mix(Foley::thump(0.12, 90.0, 55.0), 0.0, 0.9f);
  // The second beat is softer and lower than the first and follows closely, which makes the pair
  // read as a heartbeat.
  out.mix(Foley::thump(0.14, 80.0, 50.0), 0.16, 0.7f);
  const Instrument pluck(Instrument::Kind::Pluck);
  const char* notes[] = {"C5", "E5", "G5", "C6"};
  // Notes enter at 0.3, 0.38, 0.46 and 0.54 s, each played by pluck and bell at the same instant
  // so they fuse into one sound.
  for (int i = 0; i < 4; ++i) {
    out.mix(pluck.render(Pitch::frequency(notes[i]), 0.2, 0.7f), 0.3 + 0.08 * i, 0.6f);
    out.mix(bell(notes[i], 0.2, 0.5f), 0.3 + 0.08 * i, 0.4f);
  }
  return out;
}

Sound EffectRecipes::touchTowerPos() {
  // A soft wooden knock: the empty plot.
  const Sweep pitch(430.0, 250.0, 0.03);
  const Envelope amp = Envelope::percussive(0.001, 0.08);
  Oscillator sine(Wave::Sine);
  Noise noise(151);
  Filter knock(Filter::Mode::BandPass, 1100.0, 3.0);
  return Sound::generate(0.11, [&](double t) {
    return sine.next(pitch.at(t)) * amp.at(t) + 0.5f * knock.process(noise.next()) * decay(t, 0.01);
  });
}

Sound EffectRecipes::touchTower() {
  // Steel instead of wood: the built tower.
  Sound out = Foley::metal(0.16, 820.0, 161);
  out.mix(Foley::thump(0.08, 300.0, 180.0), 0.0, 0.6f);
  return out;
}

Sound EffectRecipes::startBuildTower() {
  // Three hammer blows, each a little higher.
  Sound out = Sound::ofSeconds(0.8);
  // Blows fall at 0, 0.2 and 0.4 s. The thump starts at 170, 190 and 210 but always drops to 90,
  // and each blow has its own metal seed so they are not copies.
  for (int i = 0; i < 3; ++i) {
    const double at = 0.2 * i;
    out.mix(Foley::thump(0.14, 170.0 + 20.0 * i, 90.0), at, 0.9f);
    out.mix(Foley::metal(0.18, 1100.0 + 120.0 * i, 170 + i), at, 0.45f);
  }
  return out;
}

Sound EffectRecipes::buildTowerComplete() {
  // A heavy clunk as the tower drops into place, then a rising two-note chime.
  Sound out = Sound::ofSeconds(1.1);
  out.mix(Foley::thump(0.25, 130.0, 60.0), 0.0, 1.0f);
  out.mix(Foley::metal(0.3, 640.0, 181), 0.0, 0.5f);
  out.mix(bell("G5", 0.2, 0.7f), 0.15);
  out.mix(bell("C6", 0.4, 0.8f), 0.3);
  // At half the gain or less, and struck together with C6, this colours the second note as a major
  // third instead of sounding as a third one.
  out.mix(bell("E6", 0.4, 0.35f), 0.3);
  return out;
}

Sound EffectRecipes::coin() {
  // The classic two-note pickup, on a narrow pulse with the top filtered off.
  Oscillator pulse(Wave::Square, 0.0, 0.25);
  // Two gentle low-passes in series roll off the top more steeply than either would alone.
  OnePole soften(OnePole::Mode::LowPass, 4500.0);
  OnePole soften2(OnePole::Mode::LowPass, 6500.0);
  const double low = Pitch::frequency("B5");
  const double high = Pitch::frequency("E6");
  return Sound::generate(0.38, [&](double t) {
    // The level holds through the first note and starts to fall as the pitch jumps. At the end of
    // the clip it is about 0.03 of its start, too low for a noticeable cut.
    const float level = t < 0.07 ? 0.8f : 0.8f * decay(t - 0.07, 0.09);
    return soften2.process(soften.process(pulse.next(t < 0.07 ? low : high))) * level * 0.6f;
  });
}

Sound EffectRecipes::lostHeart() {
  // A dull hit and a sagging, wavering tone.
  const Sweep fall(520.0, 300.0, 0.4);
  const Envelope amp(0.005, 0.15, 0.6, 0.3);
  Oscillator tone(Wave::Triangle);
  Oscillator second(Wave::Triangle, 0.25);
  Oscillator tremolo(Wave::Sine);
  OnePole soften(OnePole::Mode::LowPass, 3000.0);
  Sound out = Sound::generate(0.65, [&](double t) {
    const double f = fall.at(t);
    // A ratio of 1.06 is about a semitone, so the two tones rub against each other: some 31 Hz
    // apart at 520 Hz, narrowing to 18 Hz at 300 Hz.
    const float x = tone.next(f) + 0.5f * second.next(f * 1.06);
    // Swings between 0.5 and 1.0 thirteen times a second, so the tone wavers but never drops out.
    const float wobble = 0.75f + 0.25f * tremolo.next(13.0);
    return soften.process(Shaper::softClip(x * 0.6f, 1.5f)) * amp.at(t, 0.3) * wobble;
  });
  out.mix(Foley::thump(0.25, 180.0, 65.0), 0.0, 0.9f);
  return out;
}

}  // namespace synth
