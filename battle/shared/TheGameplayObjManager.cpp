/*
 * Makes the holder of both registries known to the component registry.
 */
#include "battle/shared/TheGameplayObjManager.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TheGameplayObjManager)
