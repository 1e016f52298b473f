/*
 * Counts the fuse down in Update and sets off the blast when it runs out. The blast itself deals
 * no damage here: it posts the power-up event with the point and radius for listeners to act on,
 * then shows pooled effects and destroys the bomb.
 */
#include "battle/towers/BigBomb.h"

#include "audio/TheAudioManager.h"
#include "battle/shared/ThePoolManager.h"
#include "battle/shared/Vibration.h"
#include "core/TheEventManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BigBomb)

void BigBomb::Awake() {
  thisTran = &gameObject().transform;
}

void BigBomb::Update() {
  // A spent fuse stops here, so Update cannot set off the blast twice.
  if (fCountTime <= 0) return;
  fCountTime -= eng::Time::deltaTime();
  if (fCountTime <= 0) Explosion();
}

void BigBomb::Explosion() {
  const eng::Vec2 at = thisTran->position().xy();
  TheEventManager::PostEvent_OnPowerUpActived(TheEnumManager::POWER_UP::big_bomb, at, fDistance);
  ThePoolManager::Show(ThePoolManager::ID_OBJECT::eff_explosion, 3, at);
  ThePoolManager::Show(ThePoolManager::ID_OBJECT::tower_smock, 1.5f, at);
  gameObject().engine().Destroy(&gameObject());
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::sfx_explosion_big);
  Vibration::Vibrate();
}
