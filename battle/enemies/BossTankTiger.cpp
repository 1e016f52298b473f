#include "battle/enemies/BossTankTiger.h"

#include "core/GPGSIds.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossTankTiger)

void BossTankTiger::Hit(int _damage) {
  Enemy::Hit(_damage);
  thisEnemySmock.ShowDamage(thisEnemyHP.fFACTOR());
}

void BossTankTiger::Die() {
  LeaveWreck(objDead);
  Enemy::Die();
  UnlockAchievement(GPGSIds::achievement_over_2_bosses_defeated);
}
