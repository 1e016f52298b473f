#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// Soldier death cries: a buzzing voice source shaped by vowel formants that glide from one
// vowel to another while the pitch falls.
class VoiceRecipes {
 public:
  static constexpr int kCount = 3;
  static Sound dieVoice(int index);  // 0 .. kCount - 1
};

}  // namespace synth
