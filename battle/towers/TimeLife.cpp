/*
 * Counts down in game time, then deactivates or destroys its object.
 */
#include "battle/towers/TimeLife.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TimeLife)

void TimeLife::Awake() {
  objGameobject = &gameObject();
}

void TimeLife::OnEnable() {
  // A reused clone comes back with a spent count; without this refill it would end in its first
  // Update.
  fCountTime = fTimelife;
}

void TimeLife::Update() {
  fCountTime -= eng::Time::deltaTime();
  if (fCountTime > 0) return;
  if (eActive == ACTIVE::ACTIVE)
    objGameobject->SetActive(false);
  else if (!objGameobject->isDestroyed())
    objGameobject->engine().Destroy(objGameobject);
}
