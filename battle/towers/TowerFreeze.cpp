/*
 * Slows enemies around the tower's target on top of the ordinary shot. FindEnemy refreshes both
 * the base target and the slots in LIST_ENEMIES, and Shot later reads the two together. Init has
 * to size the slots first, since the search fills existing slots.
 */
#include "battle/towers/TowerFreeze.h"

#include "audio/TheAudioManager.h"
#include "battle/enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerFreeze)

eng::ParticleEmitter* TowerFreeze::SPRAY() const {
  return thisParticleSystem.object ? thisParticleSystem.object->GetComponent<eng::ParticleEmitter>()
                                   : nullptr;
}

void TowerFreeze::Init() {
  if (eng::ParticleEmitter* spray = SPRAY()) spray->Stop();
  LIST_ENEMIES.assign(size_t(_totalEnemiesToFreeze), nullptr);
}

void TowerFreeze::FindEnemy() {
  Tower::FindEnemy();
  FillDistinctSlots(LIST_ENEMIES);
}

void TowerFreeze::Shot() {
  Tower::Shot();
  eng::ParticleEmitter* spray = SPRAY();
  Enemy* target = thisEnemyTarget.CURRENT.get();
  if (!target) {
    if (spray && spray->isPlaying()) spray->Stop();
    // Without a target there is no centre to measure from, so nobody is slowed.
    return;
  }
  if (spray && !spray->isPlaying()) spray->Play();
  TheAudioManager::SoundManager::Loop(TheAudioManager::SoundManager::SOUND_BG::tower_freeze_shot_bg,
                                      true);
  // Distances are compared squared: an enemy offset by (0.6, 0.8) gives exactly 1 and is slowed,
  // while (1, 0.5) gives 1.25 and is skipped.
  const eng::Vec2 at = target->POS();
  for (const eng::Ref<Enemy>& slot : LIST_ENEMIES) {
    Enemy* e = slot.get();
    // A pooled enemy that died keeps its slot until the next search; it is not slowed.
    if (!e || !e->IS_ALIVE() || (e->POS() - at).sqrMagnitude() > 1) continue;
    if (e->thisMovement.fTimeSlowDown > 0) continue;  // a running slow-down is not renewed
    e->thisMovement.fTimeSlowDown = 2;
    e->SlownDown(true);
  }
}
