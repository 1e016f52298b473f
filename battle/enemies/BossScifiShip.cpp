#include "battle/enemies/BossScifiShip.h"

#include "core/GPGSIds.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossScifiShip)

void BossScifiShip::Hit(int _damage) {
  Enemy::Hit(_damage);
  thisEnemySmock.ShowDamage(thisEnemyHP.fFACTOR());
}

void BossScifiShip::Die() {
  LeaveWreck(objDead);
  Enemy::Die();
  UnlockAchievement(GPGSIds::achievement_over_3_bosses_defeated);
}
