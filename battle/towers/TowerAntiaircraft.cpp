#include "battle/towers/TowerAntiaircraft.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerAntiaircraft)

void TowerAntiaircraft::Init() { thisBeamOfBulletEffect.thisTower = this; }

void TowerAntiaircraft::Shot() {
  if (!thisEnemyTarget.CURRENT) return;
  Tower::Shot();
  thisSfxManager.PlaySoundShot();
  StartRoutine(thisBeamOfBulletEffect.IeShowBeam());
}
