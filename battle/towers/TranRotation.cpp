#include "battle/towers/TranRotation.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TranRotation)

void TranRotation::Awake() {
  thisTran = &transform();
}

void TranRotation::Update() {
  // Kept within one turn so a long battle does not eat the float's precision.
  vEuler.z = std::fmod(vEuler.z + fSpeed, 360.f);
  thisTran->eulerAngles(vEuler);
}
