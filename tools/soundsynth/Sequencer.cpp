/*
 * Collects notes and drum hits in beats and turns them into sound only in render(). phrase() and
 * chord() reduce to note(), and pattern() to hit(), so text is parsed while the track is being
 * built. Each part is summed on a mono bus, run through its echo and panned into the stereo mix;
 * drums go straight to the mix. Parts must be added before their notes, since a part's number is
 * its index.
 */
#include "tools/soundsynth/Sequencer.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/soundsynth/Delay.h"
#include "tools/soundsynth/Pitch.h"

namespace synth {
namespace {

// Share of a step a phrase note is held, leaving a breath before the next.
constexpr double kLegato = 0.92;

}  // namespace

Sequencer::Sequencer(double bpm, double lengthBeats) : bpm_(bpm), lengthBeats_(lengthBeats) {
  if (bpm <= 0.0 || lengthBeats <= 0.0) throw std::invalid_argument("bad tempo or length");
}

int Sequencer::addPart(Instrument instrument, float gain, float pan, Echo echo) {
  parts_.push_back(Part{instrument, gain, pan, echo, {}});
  return static_cast<int>(parts_.size()) - 1;
}

void Sequencer::note(int part, double beat, double beats, int midi, float velocity) {
  // at() throws std::out_of_range for a number addPart() did not return.
  parts_.at(static_cast<std::size_t>(part)).events.push_back(Event{beat, beats, midi, velocity});
}

// Splits the text at whitespace and each token at its colon. From beat 4, "C5:1 -:0.5 Eb5:0.5"
// places C5 at 4 held for 0.92 beats and Eb5 at 5.5 held for 0.46, then returns 6, where the next
// phrase can start.
double Sequencer::phrase(int part, double beat, std::string_view text, float velocity,
                         int transpose) {
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token) {
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos)
      throw std::invalid_argument("phrase token without length: " + token);
    const double beats = std::stod(token.substr(colon + 1));
    const std::string name = token.substr(0, colon);
    if (name != "-") note(part, beat, beats * kLegato, Pitch::midi(name) + transpose, velocity);
    // Advances by the written length, not the shortened one, so the gaps never shift later notes.
    beat += beats;
  }
  return beat;
}

// Splits the name after its accidentals and builds semitone steps on the root. "Bbm7" in octave 3
// has root 58 and gives 58, 61, 65, 68.
std::vector<int> Sequencer::chordNotes(std::string_view name, int octave) {
  std::size_t rootLength = 1;
  while (rootLength < name.size() && (name[rootLength] == '#' || name[rootLength] == 'b'))
    ++rootLength;
  const int root = Pitch::midi(std::string(name.substr(0, rootLength)) + std::to_string(octave));
  const std::string_view quality = name.substr(rootLength);
  std::vector<int> steps;
  if (quality.empty())
    steps = {0, 4, 7};
  else if (quality == "m")
    steps = {0, 3, 7};
  else if (quality == "7")
    steps = {0, 4, 7, 10};
  else if (quality == "m7")
    steps = {0, 3, 7, 10};
  else if (quality == "maj7")
    steps = {0, 4, 7, 11};
  else if (quality == "sus4")
    steps = {0, 5, 7};
  else if (quality == "sus2")
    steps = {0, 2, 7};
  else if (quality == "dim")
    steps = {0, 3, 6};
  else
    throw std::invalid_argument("unknown chord: " + std::string(name));
  for (int& s : steps) s += root;
  return steps;
}

void Sequencer::chord(int part, double beat, double beats, std::string_view name, int octave,
                      float velocity) {
  for (int midi : chordNotes(name, octave)) note(part, beat, beats, midi, velocity);
}

void Sequencer::hit(Drum::Kind kind, double beat, float velocity, float pan) {
  hits_.push_back(Hit{kind, beat, velocity, pan});
}

void Sequencer::pattern(Drum::Kind kind, double barBeat, std::string_view steps, float velocity,
                        float pan) {
  // The steps share four beats evenly, so 16 characters are a quarter beat apart. An empty string
  // adds nothing, as the loop never runs.
  const double step = 4.0 / static_cast<double>(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const char c = steps[i];
    if (c == '.') continue;
    const float accent = c == 'X' ? 1.25f : c == 'o' ? 0.45f : 1.0f;
    if (c != 'x' && c != 'X' && c != 'o') throw std::invalid_argument("bad drum step");
    hit(kind, barBeat + i * step, velocity * accent, pan);
  }
}

Sound Sequencer::render(bool loop) const {
  const double beat = secondsPerBeat();
  Sound mix = Sound::ofSeconds(lengthBeats_ * beat, 2);
  for (const Part& part : parts_) {
    Sound bus = Sound::ofSeconds(lengthBeats_ * beat, 1);
    for (const Event& e : part.events) {
      const Sound voice =
          part.instrument.render(Pitch::frequency(e.midi), e.beats * beat, e.velocity);
      // Mixed at unit gain because the part's level and pan are applied to the whole bus, after
      // the echo.
      bus.mix(voice, e.beat * beat, 1.0f, 0.0f, loop);
    }
    if (part.echo.beats > 0.0) {
      // Two passes: the first fills the echo line with the loop's end, the second is kept, so
      // the echoes of the last bar are heard over the first.
      Delay delay(part.echo.beats * beat, part.echo.feedback, part.echo.wet);
      Sound dry = bus;
      // Delay keeps its state between the passes, so both must use the same object. The output of
      // this first pass is thrown away.
      if (loop)
        for (std::size_t i = 0; i < dry.frames(); ++i) delay.process(dry.at(i));
      for (std::size_t i = 0; i < dry.frames(); ++i) bus.at(i) = delay.process(dry.at(i));
    }
    mix.mix(bus, 0.0, part.gain, part.pan);
  }
  uint32_t seed = 1;
  for (const Hit& h : hits_) {
    // Each hit gets the next seed in the order hits were added, so inserting one changes the seeds
    // of those after it. Velocity scales the finished drum sound instead of being passed to it.
    mix.mix(Drum::render(h.kind, 1.0f, seed++), h.beat * beat, h.velocity, h.pan, loop);
  }
  return mix;
}

}  // namespace synth
