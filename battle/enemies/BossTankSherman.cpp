/*
 * Registers BossTankSherman as a component; its behaviour comes from Boss.
 */
#include "battle/enemies/BossTankSherman.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(BossTankSherman)
