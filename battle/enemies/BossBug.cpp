/*
 * Fires rocket volleys on a repeating timer: Shot starts ieShot, which draws the targets and
 * launches the rockets one after another. Awake has to fill both lists before Start takes the
 * volley size from them.
 */
#include "battle/enemies/BossBug.h"

#include <algorithm>

#include "battle/shared/Combatant.h"
#include "battle/shared/Rocket.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "core/GPGSIds.h"
#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossBug)

void BossBug::Awake() {
  Enemy::Awake();
  LIST_TOWER_TAGER.assign(size_t(std::max(iNumberOfTarget, 0)), nullptr);
  LIST_ROCKET.clear();
  for (const eng::ObjectPath& path : objRockets)
    if (path.object)
      if (Rocket* rocket = path.object->GetComponent<Rocket>()) LIST_ROCKET.push_back(rocket);
  thisAnimatorBody =
      objAnimatorBody.object ? objAnimatorBody.object->GetComponent<eng::Animator>() : nullptr;
}

void BossBug::Start() {
  // With 3 usable rockets and 5 target slots this is 3, which keeps index i valid in both lists.
  iTotalTargetToShot = int(std::min(LIST_ROCKET.size(), LIST_TOWER_TAGER.size()));
  InvokeRepeating("Shot", fReloadAttack, fReloadAttack, [this] { Shot(); });
}

void BossBug::UpdateListTarget() {
  TheGameplayObjManager* objs = TheGameplayObjManager::GetInstance();
  for (int i = 0; i < iTotalTargetToShot && i < int(LIST_TOWER_TAGER.size()); ++i)
    LIST_TOWER_TAGER[size_t(i)] = objs ? objs->thisTowerManager.GetRandomTarget() : nullptr;
}

eng::Routine BossBug::ieShot() {
  isShotting = true;
  UpdateListTarget();
  for (int i = 0; i < iTotalTargetToShot; ++i) {
    const eng::Ref<Combatant>& target = LIST_TOWER_TAGER[size_t(i)];
    if (!target || !target->IS_ALIVE()) continue;
    co_await eng::WaitForSeconds{0.3f};
    // The tower may be destroyed during the wait, so the reference is tested again.
    if (!target) continue;
    Rocket* rocket = LIST_ROCKET[size_t(i)];
    rocket->SetUpTarget(POS(), target.get(), Rocket::TARGET::tower, iDamage);
    rocket->Active(true);
    TheAudioManager::SoundManager::Play(auShot);
  }
  isShotting = false;
}

// isShotting keeps volleys apart: at a reload of 1 s, five launches 0.3 s apart would still be
// running when the next volley redrew their targets.
void BossBug::Shot() {
  // The schedule outlives the boss's death; a wreck fires nothing.
  if (IS_ALIVE() && !thisEnemyEffect.isFreezing() && !isShotting) StartRoutine(ieShot());
}

void BossBug::SlownDown(bool _value) {
  thisEnemyEffect.Slowdown(_value);
  if (thisAnimatorBody) thisAnimatorBody->speed = _value ? 0.3f : 1.f;
}
