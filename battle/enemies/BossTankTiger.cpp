/*
 * Registers BossTankTiger as a component; its behaviour comes from Boss.
 */
#include "battle/enemies/BossTankTiger.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossTankTiger)
