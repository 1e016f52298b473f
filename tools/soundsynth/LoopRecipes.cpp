/*
 * Builds the seamless battle loops in two ways. The machine gun places separate shots in a buffer
 * of fixed length, while the others pass a per-sample lambda to a helper that runs it over two
 * periods and keeps the second. That works only if each oscillator, modulation and noise table
 * fits the period a whole number of times. A changed rate or length therefore has to be checked
 * against the other.
 */
#include "tools/soundsynth/LoopRecipes.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/soundsynth/Foley.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Shaper.h"
#include "tools/soundsynth/StateVariableFilter.h"

namespace synth {
namespace {

using Filter = StateVariableFilter;
using Wave = Oscillator::Wave;

// White noise that repeats every `seconds`.
class CyclicNoise {
 public:
  // The length must equal the loop period, so the second pass starts again at index 0 and reads
  // the same values. It must also round to at least one frame, since next() takes the index modulo
  // the table size.
  CyclicNoise(double seconds, uint32_t seed)
      : table_(static_cast<std::size_t>(std::lround(seconds * kSampleRate))) {
    Noise noise(seed);
    for (float& v : table_) v = noise.next();
  }
  float next() {
    const float v = table_[index_];
    index_ = (index_ + 1) % table_.size();
    return v;
  }

 private:
  std::vector<float> table_;
  std::size_t index_ = 0;
};

// Depends on t alone and keeps no state, so hz times the loop period must be whole for the end to
// meet the start.
double lfo(double t, double hz) {
  return std::sin(2.0 * std::numbers::pi * hz * t);
}

// Renders two periods of `f` and keeps the second.
template <class F>
Sound settled(double period, F&& f) {
  // Time handed to f restarts at 0 for the second pass, but the oscillators and filters it
  // captured keep their state. The second pass thus begins with filters already ringing from the
  // end of the first, as they will when the loop repeats.
  const auto frames = static_cast<std::size_t>(std::lround(period * kSampleRate));
  Sound twice(1, frames * 2);
  for (std::size_t i = 0; i < twice.frames(); ++i)
    twice.at(i) = f(static_cast<double>(i % frames) / kSampleRate);
  return twice.slice(frames, frames);
}

}  // namespace

Sound LoopRecipes::machineGun() {
  // Ten rounds a second; each differs a little so the burst does not sound like one sample.
  constexpr int kShots = 12;
  Sound out = Sound::ofSeconds(1.2);
  Noise vary(301);
  for (int i = 0; i < kShots; ++i) {
    const double crack = 2000.0 + vary.uniform(-300.0, 300.0);
    const float level = static_cast<float>(vary.uniform(0.75, 1.0));
    // Shots start 0.1 s apart, the last at 1.12 s. It lasts 0.13 s and so runs 0.05 s past the
    // loop end; that tail has to come round to the start.
    out.mix(Foley::gunshot(0.13, crack, 140.0, 310 + i), 0.02 + 0.1 * i, level, 0.0f, true);
    // Adds a faint clank 0.04 s after shots 1, 5 and 9.
    if (i % 4 == 1) out.mix(Foley::metal(0.08, 2400.0, 330 + i), 0.06 + 0.1 * i, 0.08f, 0.0f, true);
  }
  return out;
}

Sound LoopRecipes::laser() {
  // 2 s: every rate below is a multiple of 0.5 Hz.
  Oscillator sawA(Wave::Saw), sawB(Wave::Saw, 0.4), square(Wave::Square, 0.2, 0.3),
      whine(Wave::Sine);
  Filter zap(Filter::Mode::LowPass, 1300.0, 5.0);
  OnePole soften(OnePole::Mode::LowPass, 5000.0);
  // In 2 s the saws complete 220 and 221 cycles, so they beat against each other exactly once per
  // loop.
  return settled(2.0, [&](double t) {
    square.pulseWidth(0.3 + 0.15 * lfo(t, 1.0));
    zap.set(1300.0 + 600.0 * lfo(t, 2.0), 5.0);
    const float body =
        0.4f * sawA.next(110.0) + 0.4f * sawB.next(110.5) + 0.3f * square.next(220.0);
    const float sing = 0.12f * whine.next(1760.0) * static_cast<float>(0.7 + 0.3 * lfo(t, 8.0));
    const float pulse = static_cast<float>(0.8 + 0.2 * lfo(t, 6.0));
    // The whine is added after the clipping, which keeps it a clean tone over the distorted body.
    return soften.process(Shaper::softClip(zap.process(body), 1.5f) * pulse + sing);
  });
}

Sound LoopRecipes::freezeSpray() {
  CyclicNoise noise(2.0, 341), low(2.0, 342);
  Filter spray(Filter::Mode::BandPass, 2600.0, 0.8);
  Filter puff(Filter::Mode::BandPass, 500.0, 0.7);
  OnePole soften(OnePole::Mode::LowPass, 6000.0);
  OnePole lowCut(OnePole::Mode::HighPass, 600.0);
  Oscillator glassA(Wave::Sine), glassB(Wave::Sine, 0.3);
  return settled(2.0, [&](double t) {
    const float hiss = lowCut.process(soften.process(spray.process(noise.next())));
    const float body = puff.process(low.next());
    // The odd half hertz is needed: 1318.5 and 1975.5 Hz give 2637 and 3951 whole cycles in 2 s.
    const float glass = 0.06f * glassA.next(1318.5) * static_cast<float>(0.6 + 0.4 * lfo(t, 4.0)) +
                        0.05f * glassB.next(1975.5) * static_cast<float>(0.6 + 0.4 * lfo(t, 5.0));
    return (hiss + 0.6f * body) * static_cast<float>(0.85 + 0.15 * lfo(t, 3.0)) + glass;
  });
}

Sound LoopRecipes::tankEngine() {
  // A slow diesel under clattering tracks.
  CyclicNoise noise(2.0, 351);
  Oscillator firing(Wave::Square, 0.0, 0.25), sub(Wave::Sine);
  Filter engine(Filter::Mode::LowPass, 260.0, 1.4);
  OnePole rumble(OnePole::Mode::LowPass, 120.0);
  Sound out = settled(2.0, [&](double t) {
    // The wobble averages to 1 over its two full turns, so firing still completes 60 cycles and
    // sub 120.
    const double wobble = 1.0 + 0.02 * lfo(t, 1.0);
    const float x = engine.process(firing.next(30.0 * wobble)) + 0.5f * sub.next(60.0 * wobble);
    return Shaper::softClip(x + 4.0f * rumble.process(noise.next()), 1.5f);
  });
  Noise vary(352);
  // Clanks go in after settled(), straight into the kept period. Sixteen at 0.125 s fill 2 s, and
  // the last ends at 1.925 s, inside the loop.
  for (int i = 0; i < 16; ++i) {
    out.mix(Foley::metal(0.05, 1500.0 + vary.uniform(-200.0, 200.0), 360 + i), i * 0.125,
            static_cast<float>(vary.uniform(0.05, 0.1)), 0.0f, true);
  }
  return out;
}

Sound LoopRecipes::planeEngine() {
  // A propeller drone: two engines beating slowly, chopped at the blade rate, with wind.
  CyclicNoise noise(2.0, 371);
  Oscillator left(Wave::Saw), right(Wave::Saw, 0.5), sub(Wave::Sine);
  Filter drone(Filter::Mode::LowPass, 900.0, 0.8);
  Filter wind(Filter::Mode::BandPass, 1000.0, 0.6);
  return settled(2.0, [&](double t) {
    const float blades = static_cast<float>(0.55 + 0.45 * lfo(t, 24.0));
    const float engines = drone.process(0.5f * left.next(88.0) + 0.5f * right.next(88.5));
    // The blade chop scales engines and wind between 0.1 and 1, while the low sine stays steady
    // beneath.
    return (engines + 0.5f * wind.process(noise.next())) * blades + 0.3f * sub.next(44.0);
  });
}

Sound LoopRecipes::carEngine() {
  // 1.5 s: rates are multiples of 2/3 Hz. A busier, higher engine than the tank's.
  CyclicNoise noise(1.5, 381);
  Oscillator firing(Wave::Square, 0.0, 0.3), harmonic(Wave::Saw, 0.25);
  Filter engine(Filter::Mode::LowPass, 450.0, 2.0);
  OnePole exhaust(OnePole::Mode::LowPass, 600.0);
  return settled(1.5, [&](double t) {
    // One turn per 1.5 s loop, so the 46 Hz firing still completes 69 cycles.
    const double rev = 1.0 + 0.03 * lfo(t, 2.0 / 3.0);
    const float x = engine.process(firing.next(46.0 * rev) + 0.3f * harmonic.next(92.0 * rev));
    const float puffs = static_cast<float>(0.6 + 0.4 * lfo(t, 46.0));
    return Shaper::softClip(x + 2.5f * exhaust.process(noise.next()) * puffs, 1.4f);
  });
}

}  // namespace synth
