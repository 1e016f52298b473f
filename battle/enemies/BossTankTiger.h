#pragma once
#include "battle/enemies/Enemy.h"

// The tiger tank boss. Smokes as it loses hit points and leaves a wreck.
class BossTankTiger : public Enemy {
 public:
  EnemySmock thisEnemySmock;
  eng::TemplatePath objDead;  // the wreck

  template <class V>
  void Fields(V& v) {
    Enemy::Fields(v);
    v("thisEnemySmock", thisEnemySmock);
    v("objDead", objDead);
  }

  void Hit(int _damage) override;
  void Die() override;
};
