/*
 * Pays a mission's reward once and keeps its received state in the profile under strID.
 */
#include "data/MissionData.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"

bool MissionData::isReceived() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisTheMissionDataManager.isReceived(strID);
}

void MissionData::isReceived(bool value) const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm) return;
  // Passing false takes the ID out again, which lets Claim() pay once more.
  if (value)
    dm->PLAYER_DATA.thisTheMissionDataManager.Add(strID);
  else
    dm->PLAYER_DATA.thisTheMissionDataManager.Remove(strID);
}

void MissionData::Claim() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm || isReceived()) return;
  // Marked before the reward and the post, so a handler that calls Claim() again during the post
  // finds it received and adds nothing.
  isReceived(true);
  ThePlayerData& p = dm->PLAYER_DATA;
  p.iPlayerGem += iGiftGem;
  p.iPlayerGold += iGiftGold;
  p.iPlayerEnergy += iGiftEnergy;
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  if (const TheUnitManager* um = TheUnitManager::GetInstance())
    um->thisExplosionEffectUI.ExplosionFirework();
}
