#include "battle/enemies/BossTankSherman.h"

#include "core/GPGSIds.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossTankSherman)

void BossTankSherman::Hit(int _damage) {
  Enemy::Hit(_damage);
  thisEnemySmock.ShowDamage(thisEnemyHP.fFACTOR());
}

void BossTankSherman::Die() {
  LeaveWreck(objDead);
  Enemy::Die();
  UnlockAchievement(GPGSIds::achievement_over_4_bosses_defeated);
}
