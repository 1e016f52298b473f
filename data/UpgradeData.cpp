/*
 * Tests, adds or removes eUpgrade in the profile's upgrade list, leaving the record itself
 * untouched. Without a data manager the test gives false and the changes do nothing.
 */
#include "data/UpgradeData.h"

#include "data/TheDataManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(UpgradeData)

bool UpgradeData::isActived() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisUpgradeDataManager.isContain(eUpgrade);
}

void UpgradeData::Active() const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    dm->PLAYER_DATA.thisUpgradeDataManager.Add(eUpgrade);
}

void UpgradeData::Reset() const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    dm->PLAYER_DATA.thisUpgradeDataManager.Remove(eUpgrade);
}
