#pragma once
#include <string>

#include "battle/enemies/Enemy.h"

// What every boss does beside the enemy's own life: heavier smoke as its hit points fall, a
// wreck where it dies and the achievement its defeat unlocks.
class Boss : public Enemy {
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

 protected:
  explicit Boss(const std::string& _achievement) : achievement_(_achievement) {}

 private:
  const std::string& achievement_;
};
