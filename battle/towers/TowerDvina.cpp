/*
 * Narrows the rocket launcher to one or two rockets per salvo, launched 0.8 seconds apart.
 */
#include "battle/towers/TowerDvina.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerDvina)

void TowerDvina::Init() {
  TowerRocketLaucher::Init();
  // The base limit of 5 is tightened here, so the default of 3 becomes 2.
  iNumberRocketPerShot = std::clamp(iNumberRocketPerShot, 1, 2);
}

void TowerDvina::Shot() {
  ShotSalvo(0.8f);
}
