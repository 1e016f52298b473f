// The synthesiser's building blocks: pitch names, oscillators, envelopes, filters, mixing,
// levelling, the sequencer and the WAV codec.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "tools/soundsynth/Delay.h"
#include "tools/soundsynth/Envelope.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/OnePole.h"
#include "tools/soundsynth/Oscillator.h"
#include "tools/soundsynth/Pitch.h"
#include "tools/soundsynth/Sequencer.h"
#include "tools/soundsynth/Sound.h"
#include "tools/soundsynth/StateVariableFilter.h"
#include "tools/soundsynth/WavFile.h"

using namespace synth;

namespace {

// The tone starts at phase zero and peaks at `level`, so over whole cycles its RMS is level
// divided by the square root of 2, about 0.707 at the default.
Sound sine(double hz, double seconds, float level = 1.0f) {
  return Sound::generate(seconds, [&](double t) {
    return level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * t));
  });
}

// Counts the steps from below zero to zero or above. A wave that starts exactly at zero gets no
// count for its first rise, as no negative sample comes before it, so callers must allow a
// difference of one.
int risingZeroCrossings(const Sound& s) {
  int n = 0;
  for (std::size_t i = 1; i < s.frames(); ++i) n += s.at(i - 1) < 0.0f && s.at(i) >= 0.0f;
  return n;
}

// Averages over the samples of all channels together. The sound must not be empty, or the result
// is zero divided by zero.
double mean(const Sound& s) {
  double sum = 0.0;
  for (float v : s.samples()) sum += v;
  return sum / static_cast<double>(s.samples().size());
}

// Measures steady gain at one frequency: the RMS of the second half of the output over the RMS of
// the input tone. 1 means unchanged and above 1 means boosted. The filter comes in by value, so
// its running state stays inside this call.
template <class Filter>
float gainThrough(Filter filter, double hz) {
  Sound in = sine(hz, 0.5);
  Sound out(1, in.frames());
  for (std::size_t i = 0; i < in.frames(); ++i) out.at(i) = filter.process(in.at(i));
  // Skip the settling part.
  return out.slice(in.frames() / 2, in.frames() / 2).rms() / in.rms();
}

}  // namespace

// The spellings around C and E pin the octave arithmetic: the octave number changes at C, so Cb4
// is one below C4 (60) and lands on 59, the same note as B3, while E#4 is 65. C-1 and G9 are the
// two ends of the range, 0 and 127.
TEST(SoundSynthPitch, NamesAndNumbers) {
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"A4", 69},  {"C4", 60},  {"C#4", 61}, {"Db4", 61}, {"B3", 59},
               {"Cb4", 59}, {"E#4", 65}, {"C-1", 0},  {"G9", 127}, {"a2", 45}};
  for (const auto& c : cases) EXPECT_EQ(Pitch::midi(c.name), c.midi) << c.name;
  // A4 anchors the scale at 440 Hz and each semitone multiplies by the twelfth root of 2. C4 is
  // nine semitones lower: 440 * 2^(-9/12) = 261.6256.
  EXPECT_DOUBLE_EQ(Pitch::frequency(69), 440.0);
  EXPECT_NEAR(Pitch::frequency("A5"), 880.0, 1e-9);
  EXPECT_NEAR(Pitch::frequency("C4"), 261.6256, 1e-3);
  // Some of these are well formed but out of range: G#9 would be 128, C10 132 and C-2 -12. The
  // others lack a letter or an octave, or carry a character that does not belong.
  for (const char* bad : {"", "H4", "C", "C10", "A4x", "G#9", "#4", "C-2", "Cx4"})
    EXPECT_THROW(Pitch::midi(bad), std::invalid_argument) << bad;
}

TEST(SoundSynthOscillator, EveryWaveRunsAtItsFrequencyCentredAndBounded) {
  // The 0.2 pulse is the hard case. A pulse of +1 and -1 that is high for a fifth of the cycle
  // averages -0.6; centred, it swings from +1.6 to -0.4. The peak limit below therefore comes to
  // 1.65 for it and 1.05 for the rows at 0.5.
  const struct {
    Oscillator::Wave wave;
    double width;
  } cases[] = {{Oscillator::Wave::Sine, 0.5},
               {Oscillator::Wave::Saw, 0.5},
               {Oscillator::Wave::Square, 0.5},
               {Oscillator::Wave::Square, 0.2},
               {Oscillator::Wave::Triangle, 0.5}};
  for (const auto& c : cases) {
    Oscillator osc(c.wave, 0.1, c.width);
    // The time argument is ignored because the oscillator keeps its own phase and moves on by one
    // frame per call. One second of calls at 441 Hz should give 441 cycles.
    Sound s = Sound::generate(1.0, [&](double) { return osc.next(441.0); });
    const int cycles = risingZeroCrossings(s);
    EXPECT_NEAR(cycles, 441, 1) << static_cast<int>(c.wave) << " width " << c.width;
    // A narrow pulse must not carry an offset: it would thump when a note starts.
    EXPECT_NEAR(mean(s), 0.0, 0.01) << static_cast<int>(c.wave) << " width " << c.width;
    // A narrow pulse swings further one way once centred; band-limiting must not add more.
    EXPECT_LE(s.peak(), 2.0f * (1.0f - static_cast<float>(std::min(c.width, 0.5))) + 0.05f);
    // A floor under every shape: an ideal saw or triangle has an RMS of about 0.58, a sine 0.71
    // and the centred 0.2 pulse 0.8.
    EXPECT_GT(s.rms(), 0.4f);
  }
}

TEST(SoundSynthEnvelope, AdsrShapeAndPercussiveHit) {
  // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. With the gate held for 1.0 s the
  // level peaks at 0.1, settles at 0.3, starts to fall at 1.0 and reaches zero at 1.3.
  const Envelope adsr(0.1, 0.2, 0.5, 0.3);
  const double gate = 1.0;
  const struct {
    double t;
    float level;
  } cases[] = {{0.0, 0.0f}, {0.05, 0.5f}, {0.1, 1.0f}, {0.3, 0.5f},
               {0.9, 0.5f}, {1.3, 0.0f},  {2.0, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(adsr.at(c.t, gate), c.level, 0.01) << c.t;
  // A tenth of a second into the release the level must lie strictly between sustain and silence.
  // The exact value is left open, so the curve of the release may change without breaking this.
  EXPECT_GT(adsr.at(1.1, gate), 0.0f);
  EXPECT_LT(adsr.at(1.1, gate), 0.5f);
  EXPECT_DOUBLE_EQ(adsr.length(gate), 1.3);
  // Released during the attack, the release starts from where the level got to.
  EXPECT_NEAR(adsr.at(0.05, 0.05), 0.5f, 0.01);
  EXPECT_LT(adsr.at(0.1, 0.05), 0.5f);

  // A percussive envelope needs no gate: it rises for 0.01 s and has died away 0.2 s later, at
  // 0.21.
  const Envelope hit = Envelope::percussive(0.01, 0.2);
  EXPECT_NEAR(hit.at(0.01), 1.0f, 1e-6);
  EXPECT_GT(hit.at(0.05), 0.1f);
  EXPECT_NEAR(hit.at(0.21), 0.0f, 1e-6);
}

TEST(SoundSynthFilter, PassesAndStopsTheRightBands) {
  using SVF = StateVariableFilter;
  // The limits follow a one-pole slope, which halves the gain per octave. 8000 Hz is four octaves
  // above 500 Hz, so about 1/16 remains; 10 Hz is a twentieth of 200 Hz, so about 0.05 remains.
  EXPECT_GT(gainThrough(OnePole(OnePole::Mode::LowPass, 500.0), 100.0), 0.9f);
  EXPECT_LT(gainThrough(OnePole(OnePole::Mode::LowPass, 500.0), 8000.0), 0.1f);
  EXPECT_LT(gainThrough(OnePole(OnePole::Mode::HighPass, 200.0), 10.0), 0.1f);
  EXPECT_GT(gainThrough(OnePole(OnePole::Mode::HighPass, 200.0), 5000.0), 0.95f);
  const struct {
    SVF::Mode mode;
    double hz;
    float low, high;  // expected gain range
  } cases[] = {
      {SVF::Mode::LowPass, 100.0, 0.95f, 1.05f}, {SVF::Mode::LowPass, 10000.0, 0.0f, 0.02f},
      {SVF::Mode::HighPass, 100.0, 0.0f, 0.02f}, {SVF::Mode::HighPass, 10000.0, 0.95f, 1.05f},
      {SVF::Mode::BandPass, 1000.0, 0.9f, 1.1f}, {SVF::Mode::BandPass, 100.0, 0.0f, 0.15f},
      {SVF::Mode::Notch, 1000.0, 0.0f, 0.05f},   {SVF::Mode::Notch, 100.0, 0.95f, 1.05f}};
  for (const auto& c : cases) {
    // All rows share a 1000 Hz cutoff and a resonance of 1. A two-pole slope leaves about 1/100 at
    // ten times the cutoff, hence the 0.02 limit, while the band-pass falls more gently to about
    // 0.1. At the cutoff itself a low-pass gains roughly its resonance, so the value of 8 used
    // last clears 6.
    const float g = gainThrough(SVF(c.mode, 1000.0, 1.0), c.hz);
    EXPECT_GE(g, c.low) << static_cast<int>(c.mode) << " at " << c.hz;
    EXPECT_LE(g, c.high) << static_cast<int>(c.mode) << " at " << c.hz;
  }
  // Resonance rings at the cutoff.
  EXPECT_GT(gainThrough(SVF(SVF::Mode::LowPass, 1000.0, 8.0), 1000.0), 6.0f);
}

TEST(SoundSynthDelay, EchoesAfterItsTimeDarkerEachRepeat) {
  Delay delay(0.01, 0.5f, 0.5f, 20000.0);
  // 0.01 s at 44100 frames a second.
  const std::size_t lag = 441;
  Sound out(1, lag * 3 + 1);
  // A single impulse followed by zeros makes the output the delay's own response. The zeros must
  // be fed in too, since the stored echo moves along by one frame per call.
  for (std::size_t i = 0; i < out.frames(); ++i) out.at(i) = delay.process(i == 0 ? 1.0f : 0.0f);
  EXPECT_FLOAT_EQ(out.at(0), 1.0f);
  EXPECT_FLOAT_EQ(out.at(lag - 1), 0.0f);
  EXPECT_NEAR(out.at(lag), 0.5f, 0.05f);
  // The second echo has been scaled by 0.5 twice, giving 0.25. The tolerance leaves room for the
  // filter in the loop to take a little off the peak.
  EXPECT_NEAR(out.at(2 * lag), 0.25f, 0.05f);
}

TEST(SoundSynthNoise, SeededRepeatableAndCentred) {
  // Two generators share a seed and must agree draw by draw; the third has another seed and must
  // part from them at least once.
  Noise a(7), b(7), c(8);
  bool differs = false;
  double sum = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const float x = a.next();
    ASSERT_EQ(x, b.next());
    // `|=` does not short-circuit, so c draws on every pass and stays in step with a and b even
    // after a difference is found.
    differs |= x != c.next();
    ASSERT_LE(std::fabs(x), 1.0f);
    sum += x;
  }
  EXPECT_TRUE(differs);
  // Independent values within +-1 have a mean that strays by at most about 1/sqrt(20000) = 0.007
  // as a standard error, so 0.02 is a loose bound. With fixed seeds the result cannot vary between
  // runs.
  EXPECT_NEAR(sum / 20000.0, 0.0, 0.02);
}

TEST(SoundSynthSound, MixPansWrapsAndDrops) {
  Sound click(1, 4);
  for (std::size_t i = 0; i < 4; ++i) click.at(i) = 1.0f;

  Sound stereo(2, 10);
  stereo.mix(click, 0.0, 1.0f, 0.0f);
  // Centre pan keeps the power: both sides at 1/sqrt(2).
  EXPECT_NEAR(stereo.at(0, 0), std::sqrt(0.5f), 1e-6);
  // Equal power means the squares of both sides add up to 1: 0.5 + 0.5. Hard left, below, puts the
  // full gain on channel 0 and nothing on channel 1.
  EXPECT_NEAR(stereo.at(0, 1), std::sqrt(0.5f), 1e-6);
  Sound left(2, 10);
  left.mix(click, 0.0, 1.0f, -1.0f);
  EXPECT_NEAR(left.at(0, 0), 1.0f, 1e-6);
  EXPECT_NEAR(left.at(0, 1), 0.0f, 1e-6);

  // Frame 8 written as seconds. A four-frame click placed there fills frames 8 and 9 and has two
  // frames left over: without wrapping they are dropped, with it they land on frames 0 and 1 and
  // frame 2 stays empty.
  const double nearEnd = 8.0 / kSampleRate;
  Sound cut(1, 10), wrapped(1, 10);
  cut.mix(click, nearEnd);
  wrapped.mix(click, nearEnd, 1.0f, 0.0f, true);
  EXPECT_EQ(cut.at(0), 0.0f);
  // In a mono target a centre pan leaves the gain at 1 instead of lowering it to 0.707.
  EXPECT_EQ(cut.at(9), 1.0f);
  EXPECT_EQ(wrapped.at(0), 1.0f);
  EXPECT_EQ(wrapped.at(1), 1.0f);
  EXPECT_EQ(wrapped.at(2), 0.0f);
}

TEST(SoundSynthSound, LevellingAndFades) {
  // Loudness ignores silence around a sound, so a short hit and a padded copy level alike.
  Sound tone = sine(440.0, 0.2, 0.5f);
  Sound padded = Sound::ofSeconds(2.0);
  padded.mix(tone, 0.9);
  EXPECT_NEAR(padded.loudness(), tone.loudness(), tone.loudness() * 0.02f);
  // Plain RMS does count the silence: 0.2 s of tone in 2 s is a tenth of the energy, so the RMS
  // drops to about 0.32 of the tone's own. This shows that the loudness match above is not
  // trivial.
  EXPECT_LT(padded.rms(), tone.rms() * 0.5f);

  Sound quiet = sine(440.0, 0.5, 0.01f);
  // The arguments are the loudness target and the peak ceiling, both in dB. A sine peaks about 3
  // dB above its RMS, so at -20 it stays far below the -1 ceiling and the target alone decides the
  // gain.
  quiet.normalise(-20.0f, -1.0f);
  EXPECT_NEAR(Sound::gainToDb(quiet.loudness()), -20.0f, 0.05f);
  // A spiky sound reaches the peak ceiling before the loudness target and stops there.
  Sound spike = Sound::ofSeconds(0.5);
  // One non-zero sample in half a second has a high peak and very little energy, which makes the
  // ceiling the limit that acts.
  spike.at(1000) = 0.5f;
  spike.normalise(-10.0f, -3.0f);
  EXPECT_NEAR(Sound::gainToDb(spike.peak()), -3.0f, 0.01f);

  Sound faded = sine(440.0, 0.1);
  faded.fadeIn(0.01);
  faded.fadeOut(0.01);
  // The fades must reach exactly zero at the outer frames. The sine begins at zero anyway, but its
  // last sample would be about -0.06 without the fade-out.
  EXPECT_EQ(faded.at(0), 0.0f);
  EXPECT_EQ(faded.at(faded.frames() - 1), 0.0f);
  // The fade-in covers the first 441 frames. The next 441 hold over four cycles of the tone, so
  // full level must be back at once.
  EXPECT_GT(faded.slice(441, 441).peak(), 0.99f);
}

TEST(SoundSynthSequencer, ChordsPhrasesAndErrors) {
  const struct {
    const char* name;
    int octave;
    std::vector<int> notes;
  } cases[] = {{"C", 4, {60, 64, 67}},        {"Am", 3, {57, 60, 64}},
               {"G7", 2, {43, 47, 50, 53}},   {"Bb", 3, {58, 62, 65}},
               {"F#m7", 3, {54, 57, 61, 64}}, {"Dsus4", 4, {62, 67, 69}},
               {"Bdim", 3, {59, 62, 65}},     {"Ebmaj7", 3, {51, 55, 58, 62}}};
  // Notes stack upward from the root in the given octave and may run into the next one: Am in
  // octave 3 is 57, 60, 64. A sharp or flat belongs to the root, so Bb is a major chord on 58.
  for (const auto& c : cases) EXPECT_EQ(Sequencer::chordNotes(c.name, c.octave), c.notes) << c.name;
  // A known root with an unknown quality and an unknown root are both refused, so a typing error
  // in a tune cannot pass as another chord.
  EXPECT_THROW(Sequencer::chordNotes("Cm9", 3), std::invalid_argument);
  EXPECT_THROW(Sequencer::chordNotes("X", 3), std::invalid_argument);

  Sequencer seq(120.0, 8.0);
  const int part = seq.addPart(Instrument(Instrument::Kind::Pluck), 1.0f, 0.0f);
  // Returns the beat where the phrase ends, not its length: start 1, then 1 for C4, 0.5 of rest
  // and 1.5 for E4 make 4. A following phrase can start from that value.
  EXPECT_DOUBLE_EQ(seq.phrase(part, 1.0, "C4:1 -:0.5 E4:1.5"), 4.0);
  // The bad inputs are a note without a duration, an unknown note letter and a drum pattern with a
  // character other than the hits and rests.
  EXPECT_THROW(seq.phrase(part, 0.0, "C4"), std::invalid_argument);
  EXPECT_THROW(seq.phrase(part, 0.0, "Q4:1"), std::invalid_argument);
  EXPECT_THROW(seq.pattern(Drum::Kind::Kick, 0.0, "x.y.", 1.0f), std::invalid_argument);
}

TEST(SoundSynthSequencer, LoopedRenderCarriesTailsOverTheSeam) {
  Sequencer seq(120.0, 4.0);
  const int pad = seq.addPart(Instrument(Instrument::Kind::Pad), 1.0f, 0.0f);
  // Four beats at 120 a minute last 2 s. This note fills the final half beat, so its gate closes
  // exactly at the end and the whole release falls outside.
  seq.note(pad, 3.5, 0.5, 60);  // its release runs past the end
  const Sound looped = seq.render(true);
  const Sound once = seq.render(false);
  EXPECT_EQ(looped.channels(), 2);
  EXPECT_DOUBLE_EQ(looped.seconds(), 2.0);
  // The first 2205 frames are 0.05 s, long before the note starts at 1.75 s. Sound there can come
  // only from the wrapped release, so the plain render must be exactly silent.
  EXPECT_EQ(once.slice(0, 2205).peak(), 0.0f);
  EXPECT_GT(looped.slice(0, 2205).peak(), 0.01f);
  // The seam is continuous: the last frame runs on into the first.
  for (int c = 0; c < 2; ++c)
    EXPECT_NEAR(looped.at(0, c), looped.at(looped.frames() - 1, c), 0.01f);
}

TEST(SoundSynthWav, HeaderFieldsAndRoundTrip) {
  Sound stereo(2, 3);
  const float values[6] = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -0.25f};
  // Samples are interleaved: the index divided by 2 is the frame and the remainder is the channel.
  for (int i = 0; i < 6; ++i) stereo.at(i / 2, i % 2) = values[i];
  const std::vector<uint8_t> bytes = WavFile::encode(stereo);
  // A 44-byte header, then 3 frames of 2 channels at 2 bytes each.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  // WAV numbers are little-endian, so both readers put the lower address in the lower bits.
  const auto u16 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  const auto u32 = [&](std::size_t at) {
    return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16);
  };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size leaves out its own 8 leading bytes: 56 - 8 = 48.
  EXPECT_EQ(u32(4), 48u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1);       // PCM
  EXPECT_EQ(u16(22), 2);       // channels
  EXPECT_EQ(u32(24), 44100u);  // rate
  // Bytes per second: the rate times 4, the size of one stereo frame of 16-bit samples.
  EXPECT_EQ(u32(28), 44100u * 4);
  EXPECT_EQ(u16(32), 4);   // block align
  EXPECT_EQ(u16(34), 16);  // bits
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  // Value i sits at byte 44 + 2 * i, so 46, 48 and 52 are values 1, 2 and 4. Scaling by 32767 both
  // ways keeps +1 and -1 symmetric and leaves -32768 unused.
  EXPECT_EQ(static_cast<int16_t>(u16(46)), 32767);   // 1.0
  EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);  // -1.0
  EXPECT_EQ(static_cast<int16_t>(u16(52)), 32767);   // over full scale is clamped

  const Sound back = WavFile::decode(bytes);
  ASSERT_EQ(back.channels(), 2);
  ASSERT_EQ(back.frames(), 3u);
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(back.at(i / 2, i % 2), std::clamp(values[i], -1.0f, 1.0f), 1.0f / 32767) << i;
}

TEST(SoundSynthWav, RejectsBrokenFiles) {
  const std::vector<uint8_t> good = WavFile::encode(sine(440.0, 0.01));
  // Copies the good file and changes one byte, so each case fails for one reason.
  const auto broken = [&](std::size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  // After the empty and the cut-off file come the header checks: the RIFF and WAVE tags, a format
  // other than PCM, five channels, a wrong rate, 8-bit samples and the data tag. Byte 24 is the
  // low byte of the rate, so 0x22 turns 44100 (0xAC44) into 44066.
  const std::vector<std::vector<uint8_t>> cases = {{},
                                                   truncated,
                                                   broken(0, 'X'),
                                                   broken(8, 'X'),
                                                   broken(20, 3),
                                                   broken(22, 5),
                                                   broken(24, 0x22),
                                                   broken(34, 8),
                                                   broken(36, 'X')};
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_THROW(WavFile::decode(cases[i]), std::runtime_error) << "case " << i;
}
