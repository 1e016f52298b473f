/*
 * Registers TowerAntiaircraft as a component; its behaviour is inherited from GunTower.
 */
#include "battle/towers/TowerAntiaircraft.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerAntiaircraft)
