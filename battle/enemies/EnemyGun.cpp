/*
 * Fires at random towers on a repeating timer. Start schedules Shot; an attempt that passes the
 * chance and freeze checks either hits the stored target and clears it or finds none, and in both
 * cases asks FindTarget for a new one a second later. Update keeps the barrel turned toward that
 * target in between.
 */
#include "battle/enemies/EnemyGun.h"

#include "battle/enemies/Enemy.h"
#include "battle/shared/Combatant.h"
#include "battle/shared/FrameManager.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePoolManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(EnemyGun)

void EnemyGun::Awake() {
  // An authored object wins over the parent search. Without an owner, Shot simply skips the freeze
  // check.
  thisEnemyOwer = objEnemyOwer.object ? objEnemyOwer.object->GetComponent<Enemy>()
                                      : gameObject().GetComponentInParent<Enemy>();
  thisRotation.fROTATION_SPEED(0.2f);
}

void EnemyGun::Start() {
  if (objBeamFire.object) objBeamFire.object->SetActive(false);
  // With the defaults the first attempt comes at 5 s, a target is picked at 6 s, and the earliest
  // hit falls at 10 s.
  InvokeRepeating("Shot", fDurationTime, fReloadTime, [this] { Shot(); });
  thisRotation.Init(tranMainGun.object ? &tranMainGun.object->transform : nullptr);
}

void EnemyGun::Update() {
  if (Combatant* target = CURRENT_TARGET.get()) thisRotation.SetRotation(target->POS(), false);
}

// The carrier's death or exit ends the gun for good: its first frame does not come again.
void EnemyGun::OnDisable() {
  CancelInvoke();
  StopAllRoutines();
}

bool EnemyGun::SHOT_PROBABILITY() const {
  return eng::Random::value() <= fShotProbability;
}

void EnemyGun::FindTarget() {
  TheGameplayObjManager* objs = TheGameplayObjManager::GetInstance();
  CURRENT_TARGET = objs ? objs->thisTowerManager.GetRandomTarget() : nullptr;
}

void EnemyGun::Shot() {
  // A separate test, because a draw of exactly 0 would pass the <= comparison.
  if (fShotProbability == 0) return;
  if (!SHOT_PROBABILITY()) return;
  if (thisEnemyOwer && thisEnemyOwer->thisEnemyEffect.isFreezing()) return;
  if (Combatant* target = CURRENT_TARGET.get()) {
    const eng::Vec2 pos = target->POS();
    ThePoolManager::Show(ThePoolManager::ID_OBJECT::eff_explosion, 2, pos);
    ThePoolManager::Show(ThePoolManager::ID_OBJECT::tower_smock, 1, pos);
    target->Hit(iDamage);
    TheAudioManager::SoundManager::Play(auShot);
    StartRoutine(IeShowBeamFire());
    CURRENT_TARGET = nullptr;
  }
  Invoke("FindTarget", 1, [this] { FindTarget(); });
}

eng::Routine EnemyGun::IeShowBeamFire() {
  if (objBeamFire.object) objBeamFire.object->SetActive(true);
  co_await FrameManager::Frames(12);
  if (objBeamFire.object) objBeamFire.object->SetActive(false);
}
