#pragma once
#include "battle/towers/Tower.h"

// The field gun: a single heavy hit with a muzzle flash.
class TowerCannon : public Tower {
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
