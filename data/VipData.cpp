/*
 * Keeps a tier's on/off state in the player profile under eVip, and joins it with the catalog
 * record in GetActive. That lookup needs both managers: one supplies the record, the other the
 * state, and without either the result is nullptr.
 */
#include "data/VipData.h"

#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(VipData)

bool VipData::isActived() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisTheVipDataManager.isActived(eVip);
}

void VipData::isActived(bool value) const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm) return;
  if (value)
    dm->PLAYER_DATA.thisTheVipDataManager.SetActive(eVip);
  else
    dm->PLAYER_DATA.thisTheVipDataManager.Remove(eVip);
}

const VipData* VipData::GetActive(TheEnumManager::VIP _vip) {
  TheUnitManager* um = TheUnitManager::GetInstance();
  const VipData* vip = um ? um->thisVIPDataManager.Get(_vip) : nullptr;
  return vip && vip->isActived() ? vip : nullptr;
}
