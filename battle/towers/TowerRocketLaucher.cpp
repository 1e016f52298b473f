/*
 * Launches salvoes from a fixed set of rocket objects that are reused. Shot goes through
 * ShotSalvo, which splits the damage and starts a routine that sends off one rocket per step. Init
 * must run first, because its clamp keeps the divisor in ShotSalvo at 1 or more.
 */
#include "battle/towers/TowerRocketLaucher.h"

#include <algorithm>

#include "battle/enemies/Enemy.h"
#include "battle/shared/Rocket.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerRocketLaucher)

eng::Vec2 TowerRocketLaucher::RocketManager::START_POS() const {
  eng::Vec2 root =
      tranRocketPos.object ? tranRocketPos.object->transform.position().xy() : eng::Vec2{};
  // Drawn anew on each call, so the rockets of one salvo start from scattered points.
  return root + eng::Random::insideUnitCircle() * 0.4f;
}

Rocket* TowerRocketLaucher::RocketManager::GetFree() const {
  for (const eng::ObjectPath& p : LIST) {
    Rocket* r = p.object ? p.object->GetComponent<Rocket>() : nullptr;
    if (r && !r->isActive()) return r;
  }
  return nullptr;
}

void TowerRocketLaucher::Init() {
  iNumberRocketPerShot = std::clamp(iNumberRocketPerShot, 1, 5);
}

void TowerRocketLaucher::Shot() {
  ShotSalvo(0.2f);
}

void TowerRocketLaucher::ShotSalvo(float _timeShot) {
  if (!thisEnemyTarget.CURRENT) return;
  thisSfxManager.PlaySoundShot();
  // Integer division drops the remainder: 100 damage over 3 rockets gives 33 each, 99 in all.
  iDamagerPerEachRocket = iDamage / iNumberRocketPerShot;
  StartRoutine(IeShotRocket(iNumberRocketPerShot, iDamagerPerEachRocket, _timeShot));
}

eng::Routine TowerRocketLaucher::IeShotRocket(int _num, int _damagePerRocket, float _timeShot) {
  for (int i = 0; i < _num; ++i) {
    // The target is read again for each rocket, so a salvo follows a change of target. With no
    // target or no free rocket the step passes without a launch, but still waits.
    if (Enemy* target = thisEnemyTarget.CURRENT.get())
      if (Rocket* rocket = thisRocketManager.GetFree()) {
        rocket->SetUpTarget(thisRocketManager.START_POS(), target, Rocket::TARGET::enemy,
                            _damagePerRocket);
        // Activation comes after the setup and also marks the rocket as taken for GetFree.
        rocket->Active(true);
      }
    co_await eng::WaitForSeconds{_timeShot};
  }
}
