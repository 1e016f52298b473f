#pragma once
#include "battle/towers/Tower.h"

// The flak battery: a single hit on an aircraft with a muzzle flash.
class TowerAntiaircraft : public Tower {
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
