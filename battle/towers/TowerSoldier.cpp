#include "battle/towers/TowerSoldier.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerSoldier)

void TowerSoldier::Init() { thisBeamOfBulletEffect.thisTower = this; }

void TowerSoldier::Shot() {
  if (!thisEnemyTarget.CURRENT) return;
  Tower::Shot();
  thisSfxManager.PlaySoundShot();
  StartRoutine(thisBeamOfBulletEffect.IeShowBeam());
}
