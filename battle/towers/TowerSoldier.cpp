/*
 * Registers TowerSoldier as a component and leaves its behaviour to GunTower.
 */
#include "battle/towers/TowerSoldier.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerSoldier)
