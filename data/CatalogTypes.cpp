/*
 * Complements the REDOUBT_REGISTER_ASSET line in a record type's own source file, as in
 * DailyGiftData.cpp: a type registered there is also named here, so one call covers the whole
 * catalog.
 */
#include "data/CatalogTypes.h"

#include "engine/resources/AssetRegistry.h"
#include "engine/resources/ComponentRegistry.h"

void CatalogTypes::Register() {
  REDOUBT_LINK_ASSET(TowerData);
  REDOUBT_LINK_ASSET(EnemyData);
  REDOUBT_LINK_ASSET(PowerUpData);
  REDOUBT_LINK_ASSET(UpgradeData);
  REDOUBT_LINK_ASSET(TowerUpgradeItemData);
  REDOUBT_LINK_ASSET(VipData);
  REDOUBT_LINK_ASSET(IapGemData);
  REDOUBT_LINK_ASSET(DailyGiftData);
  REDOUBT_LINK_ASSET(EnemyMissionData);
  REDOUBT_LINK_ASSET(PowerUpMissionData);
  REDOUBT_LINK_ASSET(BattleMissionData);
  REDOUBT_LINK_ASSET(InfoGame);
  REDOUBT_LINK_COMPONENT(TheUnitManager);
  REDOUBT_LINK_COMPONENT(TheLevelConfig);
}
