#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/soundsynth/Drum.h"
#include "tools/soundsynth/Instrument.h"
#include "tools/soundsynth/Sound.h"

namespace synth {

// A tiny tracker: notes and drum hits placed by beat on a fixed length. For music the tails
// that ring past the end (releases, echoes) wrap around to the start, so the rendered track
// repeats seamlessly; jingles render without wrapping.
class Sequencer {
 public:
  struct Echo {
    double beats;  // 0: no echo
    float feedback;
    float wet;
  };

  Sequencer(double bpm, double lengthBeats);
  double secondsPerBeat() const { return 60.0 / bpm_; }

  // A part is one instrument on its own bus with a level, a place in the stereo field and an
  // optional echo. Returns its number for note().
  int addPart(Instrument instrument, float gain, float pan, Echo echo = {0.0, 0.0f, 0.0f});

  void note(int part, double beat, double beats, int midi, float velocity = 0.8f);
  // A phrase of "NOTE:BEATS" tokens ("C5:1 Eb5:0.5 -:0.5"), "-" being a rest; returns the beat
  // after its last token. Notes are held slightly shorter than their step.
  double phrase(int part, double beat, std::string_view text, float velocity = 0.8f,
                int transpose = 0);
  // A chord by name: root, then "" major, "m" minor, "7", "m7", "maj7", "sus4", "sus2", "dim";
  // the root sits in `octave` and the other tones above it.
  void chord(int part, double beat, double beats, std::string_view name, int octave,
             float velocity = 0.7f);
  static std::vector<int> chordNotes(std::string_view name, int octave);

  void hit(Drum::Kind kind, double beat, float velocity, float pan = 0.0f);
  // A drum pattern over one bar of 16 steps: one character per step, '.' silent,
  // 'x' normal, 'X' accent, 'o' soft (ghost note).
  void pattern(Drum::Kind kind, double barBeat, std::string_view steps, float velocity,
               float pan = 0.0f);

  // Stereo. With `loop` the tails wrap to the start; without, they are cut at the end.
  Sound render(bool loop = true) const;

 private:
  struct Event {
    double beat;
    double beats;
    int midi;
    float velocity;
  };
  struct Part {
    Instrument instrument;
    float gain;
    float pan;
    Echo echo;
    std::vector<Event> events;
  };
  struct Hit {
    Drum::Kind kind;
    double beat;
    float velocity;
    float pan;
  };

  double bpm_;
  double lengthBeats_;
  std::vector<Part> parts_;
  std::vector<Hit> hits_;
};

}  // namespace synth
