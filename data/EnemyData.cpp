/*
 * Reads the gold paid per kill from the current level's configuration.
 */
#include "data/EnemyData.h"

#include "data/TheLevelConfig.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(EnemyData)

int EnemyData::iCOIN() {
  return TheLevelConfig::Current().iEARNING_COIN_PWER_ENEMY();
}
