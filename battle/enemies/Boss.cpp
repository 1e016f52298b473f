/*
 * Wraps Enemy's hit and death handling; the wreck precedes deactivation.
 */
#include "battle/enemies/Boss.h"

void Boss::Hit(int _damage) {
  Enemy::Hit(_damage);
  thisEnemySmock.ShowDamage(thisEnemyHP.fFACTOR());
}

void Boss::Die() {
  LeaveWreck(objDead);
  Enemy::Die();
  UnlockAchievement(achievement_);
}
