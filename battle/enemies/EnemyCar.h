#pragma once
#include "battle/enemies/Enemy.h"

// The vehicles' enemy component: the same behaviour as Enemy, its own type for templates.
class EnemyCar : public Enemy {
 public:
  template <class V>
  void Fields(V& v) {
    Enemy::Fields(v);
  }
};
