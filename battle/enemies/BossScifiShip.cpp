/*
 * Registers BossScifiShip as a component; its behaviour comes from Boss.
 */
#include "battle/enemies/BossScifiShip.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossScifiShip)
