#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// The interface and battle effects, one recipe each, before levelling.
class EffectRecipes {
 public:
  static Sound uiClick();
  static Sound uiBack();
  static Sound uiGameover();
  static Sound uiVictory();
  static Sound uiStar(int star);  // 1 .. 3, each higher and fuller
  static Sound explosionBig();
  static Sound explosionMedium();
  static Sound explosionSmall();
  static Sound bossIsComing();
  static Sound callWave();
  static Sound firework();
  static Sound fixTowerComplete();
  static Sound powerUpMoreHeart();
  static Sound touchTowerPos();
  static Sound touchTower();
  static Sound startBuildTower();
  static Sound buildTowerComplete();
  static Sound coin();
  static Sound lostHeart();
};

}  // namespace synth
