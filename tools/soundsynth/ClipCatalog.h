#pragma once
#include <string>
#include <vector>

#include "tools/soundsynth/Sound.h"

namespace synth {

// Every clip the game plays: its file name, what kind of sound it is, and how it is made.
// The kind decides the level it is brought to, so clips of a kind sit at one loudness.
class ClipCatalog {
 public:
  enum class Kind { Interface, Effect, Shot, Voice, Loop, Music };

  // Target loudness (see Sound::loudness) and peak ceiling, dBFS.
  struct Level {
    float loudnessDb;
    float peakDb;
  };

  struct Clip {
    const char* name;
    Kind kind;
    Sound (*recipe)();
  };

  // The 21 interface and battle effects first, in the order the game indexes them.
  static const std::vector<Clip>& clips();
  static const Clip* find(const std::string& name);
  static Level level(Kind kind);
  static bool loops(Kind kind) { return kind == Kind::Loop || kind == Kind::Music; }
  static const char* kindName(Kind kind);

  // Renders a clip ready to ship: levelled, and with short fades unless it loops.
  static Sound master(const Clip& clip);
  // Writes NAME.wav for every clip and the index sounds.json into `dir`, creating it;
  // clips are rendered on up to `threads` threads. Throws std::runtime_error on failure.
  static void writeAll(const std::string& dir, unsigned threads);
};

}  // namespace synth
