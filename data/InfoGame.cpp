/*
 * Registers the store-platform record type so the content loader can read it.
 */
#include "data/InfoGame.h"

#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(InfoGame)
