#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// The battle loops. Each is built so its content repeats exactly over the loop length:
// oscillators complete whole cycles, noise comes from a table read round, and the loop is
// rendered twice with the second pass kept so every filter has settled. The last sample
// therefore runs on into the first without a click.
class LoopRecipes {
 public:
  static Sound machineGun();
  static Sound laser();
  static Sound freezeSpray();
  static Sound tankEngine();
  static Sound planeEngine();
  static Sound carEngine();
};

}  // namespace synth
