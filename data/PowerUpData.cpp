/*
 * Keeps a power-up's owned number and use count in the player profile, looked up by ePowerUp, so
 * the const methods change the profile and not the record. With no data manager, reads give 0 and
 * writes are dropped. A use goes through BattleHook when one is set.
 */
#include "data/PowerUpData.h"

#include <algorithm>

#include "data/TheDataManager.h"
#include "data/VipData.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(PowerUpData)

int PowerUpData::iNUMBER() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm ? dm->PLAYER_DATA.thisPowerupData.Get(ePowerUp).iValue : 0;
}

void PowerUpData::iNUMBER(int value) const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    dm->PLAYER_DATA.thisPowerupData.Get(ePowerUp).iValue = std::max(value, 0);
}

float PowerUpData::fTIME_RELOAD() const {
  const VipData* vip = VipData::GetActive(TheEnumManager::VIP::vip_3);
  // fValueConfig is the fraction taken off: 10 s with 0.2 leaves 8 s.
  return vip ? fTimeReload * (1 - vip->fValueConfig) : fTimeReload;
}

void PowerUpData::Active(eng::Vec2 _pos) const {
  // The battle counts the use itself, between the HUD's bookkeeping and the sound.
  if (BattleHook) {
    BattleHook(*this, _pos);
    return;
  }
  CountUse();
}

void PowerUpData::CountUse() const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    ++dm->PLAYER_DATA.thisPowerupData.Get(ePowerUp).iUsedValue;
}
