/*
 * Credits a currency package to the profile balance its kind names, starts that currency's effect
 * if the unit manager exists, then posts the change. The balance rises before the post, so
 * listeners read the new amount.
 */
#include "data/IapGemData.h"

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(IapGemData)

void IapGemData::Get() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  // Without the data manager nothing is credited, shown or announced.
  if (!dm) return;
  ThePlayerData& p = dm->PLAYER_DATA;
  const TheUnitManager* um = TheUnitManager::GetInstance();
  switch (eKindOfGem) {
    case TheEnumManager::KIND_OF_GEM::energy:
      p.iPlayerEnergy += iValueToAdd;
      if (um) um->thisExplosionEffectUI.ExplosionEnergy();
      break;
    case TheEnumManager::KIND_OF_GEM::gem:
      p.iPlayerGem += iValueToAdd;
      if (um) um->thisExplosionEffectUI.ExplosionGem();
      break;
    case TheEnumManager::KIND_OF_GEM::gold:
      p.iPlayerGold += iValueToAdd;
      if (um) um->thisExplosionEffectUI.ExplosionGold();
      break;
  }
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
}
