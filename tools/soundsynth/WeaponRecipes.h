#pragma once

#include "tools/soundsynth/Sound.h"

namespace synth {

// Tower shots, projectiles and power-up effects of the battle, before levelling.
class WeaponRecipes {
 public:
  static Sound cannonShot();
  static Sound rocketLaunch();
  static Sound antiAircraftShot();
  static Sound soldierShot();
  static Sound missileShot();
  static Sound rocketHit();
  static Sound bossGunShot();
  static Sound freezePowerUp();
  static Sound hellFirePowerUp();
  static Sound bigBombFuse();
};

}  // namespace synth
