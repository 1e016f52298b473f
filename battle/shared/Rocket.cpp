#include "battle/shared/Rocket.h"

#include "audio/TheAudioManager.h"
#include "battle/shared/Bezier.h"
#include "battle/shared/Combatant.h"
#include "battle/shared/ThePoolManager.h"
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

void Rocket::SetUpTarget(eng::Vec2 _posStart, Combatant* _target, TARGET _kind, int _damage) {
  eTARGET = _kind;
  vRootPos = _posStart;
  POS(_posStart);
  if (_target) {
    thisTarget = _target;
    vTargetPos = _target->POS();
  }
  fBezierTime = 0;
  thisRotation.Init(thisTranBody.object ? &thisTranBody.object->transform : nullptr);
  iDamage = _damage;
  // A third of the sum, not the midpoint: it bends the path.
  vMidPos = (POS() + vTargetPos) / 3;
  // Only rockets at enemies draw a new aim offset; at towers they keep the last one.
  if (_kind == TARGET::enemy) vOffsetRandom = eng::Random::insideUnitCircle() * 0.23f;
}

void Rocket::Update() {
  // Towers are destroyed, not pooled, and followed until they go; pooled enemies are
  // followed while alive.
  Combatant* target = thisTarget.get();
  const bool follow =
      target && (eTARGET == TARGET::tower ? !target->isDestroyed() : target->IS_ALIVE());
  if (follow)
    vTargetPos = target->POS() + vOffsetRandom;
  else
    thisTarget.reset();

  if (fBezierTime >= 1) return;
  fBezierTime += eng::Time::deltaTime() * fSpeed;
  vBezierPos = Bezier::GetBezier(vRootPos, vMidPos, vTargetPos, fBezierTime);
  thisRotation.SetRotation(vBezierPos, false);
  if (thisTranShadow.object && thisTranBody.object)
    thisTranShadow.object->transform.rotation(thisTranBody.object->transform.rotation());
  POS(vBezierPos);
  if (fBezierTime > 0.98f) Explode();
}

void Rocket::Explode() {
  ThePoolManager::Show(ThePoolManager::ID_OBJECT::eff_explosion, fExplosionSize, POS());
  TheEventManager::PostMyGameEvent_OnRocketExploision(this);
  TheAudioManager::SoundManager::Explosion(auExplsion);
  Active(false);
}
