#pragma once
#include "battle/towers/Tower.h"

// The machine gun: a hit with visible tracers and a looping gun sound.
class TowerGunMachine : public Tower {
 public:
  BeamOfBulletEffect thisBeamOfBulletEffect;

  template <class V>
  void Fields(V& v) {
    Tower::Fields(v);
    v("thisBeamOfBulletEffect", thisBeamOfBulletEffect);
  }

  void Init() override;
  void Shot() override;
};
