#include "battle/towers/TowerGunMachine.h"

#include "audio/TheAudioManager.h"
#include "battle/enemies/Enemy.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerGunMachine)

void TowerGunMachine::Shot() {
  Enemy* target = thisEnemyTarget.CURRENT.get();
  if (!target) return;
  StartRoutine(thisBeamOfBulletEffect.IeShotBeamFire(target->POS()));
  TheAudioManager::SoundManager::Loop(
      TheAudioManager::SoundManager::SOUND_BG::tower_gunmachine_shot_bg, true);
  // The machine gun fires its own stream of bullets, so it skips the gun kinds' single tracer.
  Tower::Shot();  // NOLINT(bugprone-parent-virtual-call)
}
