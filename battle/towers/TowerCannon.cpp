#include "battle/towers/TowerCannon.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerCannon)

void TowerCannon::Init() { thisBeamOfBulletEffect.thisTower = this; }

void TowerCannon::Shot() {
  if (!thisEnemyTarget.CURRENT) return;
  Tower::Shot();
  thisSfxManager.PlaySoundShot();
  StartRoutine(thisBeamOfBulletEffect.IeShowBeam());
}
