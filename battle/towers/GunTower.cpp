/*
 * Adds a sound and a brief muzzle flash to Tower's shot, skipped without a target.
 */
#include "battle/towers/GunTower.h"

void GunTower::Init() {
  thisBeamOfBulletEffect.thisTower = this;
}

void GunTower::Shot() {
  if (!thisEnemyTarget.CURRENT) return;
  Tower::Shot();
  thisSfxManager.PlaySoundShot();
  StartRoutine(thisBeamOfBulletEffect.IeShowBeam());
}
