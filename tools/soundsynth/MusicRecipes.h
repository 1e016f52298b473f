#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// The music: a main theme and battle tracks, each a seamless stereo loop of about a minute
// with chords, melody, bass and drums.
class MusicRecipes {
 public:
  static Sound mainTheme();  // D minor, stately march
  static Sound battleOne();  // C minor, fast and driving
  static Sound battleTwo();  // E minor, galloping
};

}  // namespace synth
