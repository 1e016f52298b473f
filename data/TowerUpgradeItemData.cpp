/*
 * Reads and writes whether the player owns this item for a given tower kind; the flag sits in the
 * profile, so the record stays const. Without a data manager the query gives false and the write
 * is dropped.
 */
#include "data/TowerUpgradeItemData.h"

#include "data/TheDataManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(TowerUpgradeItemData)

bool TowerUpgradeItemData::isActived(TheEnumManager::TOWER _tower) const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisTowerUpgradeItemData.isActived(_tower, eItem);
}

void TowerUpgradeItemData::Upgrade(TheEnumManager::TOWER _tower, bool _act) const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    dm->PLAYER_DATA.thisTowerUpgradeItemData.SetActived(_tower, eItem, _act);
}
