/*
 * Registers the vehicles' enemy component so that templates can create it.
 */
#include "battle/enemies/EnemyCar.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(EnemyCar)
