#pragma once
#include "battle/towers/Tower.h"

// The gun kinds: a tracer and a muzzle flash with each shot. The single-hit guns use this
// shot as it is; the machine gun fires its own.
class GunTower : public Tower {
 public:
  BeamOfBulletEffect thisBeamOfBulletEffect;

  template <class V>
  void Fields(V& v) {
    Tower::Fields(v);
    v("thisBeamOfBulletEffect", thisBeamOfBulletEffect);
  }

  void Init() override;
  void Shot() override;  // one hit on the current target, its sound and the tracer
};
