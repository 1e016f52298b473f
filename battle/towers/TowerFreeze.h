#pragma once
#include <vector>

#include "battle/towers/Tower.h"

namespace eng {
class ParticleEmitter;
}

// Hits one target and slows the enemies standing next to it, with a freezing spray.
class TowerFreeze : public Tower {
 public:
  eng::ObjectPath thisParticleSystem;         // the spray, an object with a ParticleEmitter
  std::vector<eng::Ref<Enemy>> LIST_ENEMIES;  // the enemies next to the target
  int _totalEnemiesToFreeze = 5;

  template <class V>
  void Fields(V& v) {
    Tower::Fields(v);
    v("thisParticleSystem", thisParticleSystem);
    v("_totalEnemiesToFreeze", _totalEnemiesToFreeze, {.min = 1, .max = 10});
  }

  eng::ParticleEmitter* SPRAY() const;

  void Init() override;
  void Shot() override;
  void FindEnemy() override;
};
