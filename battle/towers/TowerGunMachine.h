#pragma once
#include "battle/towers/GunTower.h"

// The machine gun: a hit with visible tracers and a looping gun sound.
class TowerGunMachine : public GunTower {
 public:
  void Shot() override;
};
