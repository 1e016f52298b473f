/*
 * Flies a rocket along a curve to a target that it keeps tracking, then sets off a blast near the
 * end of the path. One of the two SetUpTarget overloads must run first, since it sets the start,
 * the target and the bend and rewinds fBezierTime. Update advances that time and calls Explode,
 * whose event lets listeners such as Tower judge by distance whether they are hit. The rocket is
 * deactivated at the end, not destroyed.
 */
#include "battle/towers/Rocket.h"

#include "audio/TheAudioManager.h"
#include "battle/enemies/Enemy.h"
#include "battle/towers/Bezier.h"
#include "battle/towers/ThePoolManager.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(Rocket)

void Rocket::Awake() {
  thisTran = &gameObject().transform;
  thisGameobject = &gameObject();
}

// A rocket waits inactive in its shooter's template, so these do not rely on the caches that
// are filled when it first becomes active.
bool Rocket::isActive() const {
  return gameObject().activeSelf();
}

eng::Vec2 Rocket::POS() const {
  return transform().position().xy();
}

void Rocket::POS(eng::Vec2 value) {
  transform().position({value.x, value.y, 0});
}

void Rocket::Active(bool _ac) {
  gameObject().SetActive(_ac);
}

void Rocket::SetUpTarget(eng::Vec2 _posStart, Enemy* _target, int _damage) {
  eTARGET = TARGET::enemy;
  vRootPos = _posStart;
  POS(_posStart);
  if (_target) {
    tranTarget = &_target->transform();
    thisTargetEnemy = _target;
    vTargetPos = _target->POS();
  }
  fBezierTime = 0;
  thisRotation.Init(thisTranBody.object ? &thisTranBody.object->transform : nullptr);
  iDamage = _damage;
  // A third of the sum, not the midpoint: it bends the path.
  vMidPos = (POS() + vTargetPos) / 3;
  // Shifts the aim by up to 0.23 units once Update starts tracking, so rockets fired at one enemy
  // do not all land on the same point.
  vOffsetRandom = eng::Random::insideUnitCircle() * 0.23f;
}

void Rocket::SetUpTarget(eng::Vec2 _posStart, Tower* _tower, int _damage) {
  eTARGET = TARGET::tower;
  vRootPos = _posStart;
  POS(_posStart);
  if (_tower) {
    tranTarget = &_tower->transform();
    thisTargetTower = _tower;
    targetTowerLife_ = _tower->lifeToken();
    vTargetPos = _tower->POS();
  }
  fBezierTime = 0;
  thisRotation.Init(thisTranBody.object ? &thisTranBody.object->transform : nullptr);
  iDamage = _damage;
  // From (3, 0) to (3, 6) the sum is (6, 6) and the bend point (2, 2), while the midpoint would be
  // (3, 3).
  vMidPos = (POS() + vTargetPos) / 3;
}

void Rocket::Update() {
  if (eTARGET == TARGET::tower) {
    // Towers are destroyed, not pooled: the life token tells whether the pointer still holds.
    if (thisTargetTower && !targetTowerLife_.expired() && !thisTargetTower->isDestroyed())
      vTargetPos = thisTargetTower->POS() + vOffsetRandom;
    else
      thisTargetTower = nullptr;
  } else if (thisTargetEnemy && thisTargetEnemy->IS_ALIVE()) {
    vTargetPos = thisTargetEnemy->POS() + vOffsetRandom;
  } else {
    // Once the target is lost, vTargetPos keeps its last value and the rocket flies on to that
    // point.
    thisTargetEnemy = nullptr;
  }

  if (fBezierTime >= 1) return;
  // fSpeed is the share of the path covered per second: at 2, the 0.98 mark is passed after about
  // half a second.
  fBezierTime += eng::Time::deltaTime() * fSpeed;
  vBezierPos = Bezier::GetBezier(vRootPos, vMidPos, vTargetPos, fBezierTime);
  thisRotation.SetRotation(vBezierPos, false);
  if (thisTranShadow.object && thisTranBody.object)
    thisTranShadow.object->transform.rotation(thisTranBody.object->transform.rotation());
  POS(vBezierPos);
  if (fBezierTime > 0.98f) Explode();
}

void Rocket::Explode() {
  objExploisionEffect =
      ThePoolManager::Show(ThePoolManager::ID_OBJECT::eff_explosion, fExplosionSize, POS());
  // Posted while the rocket is still active and in place, because listeners read its position,
  // range and damage.
  TheEventManager::PostMyGameEvent_OnRocketExploision(this);
  TheAudioManager::SoundManager::Explosion(auExplsion);
  Active(false);
}
