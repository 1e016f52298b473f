/*
 * Makes TowerCannon known to the component registry, adding nothing to GunTower.
 */
#include "battle/towers/TowerCannon.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TowerCannon)
