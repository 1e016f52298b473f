#pragma once
#include "battle/towers/Tower.h"

// The infantry post: a single hit with a muzzle flash.
class TowerSoldier : public Tower {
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
