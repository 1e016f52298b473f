/*
 * Hands out one calendar day's gift and answers whether it is taken or ready. The record's Get()
 * picks the coin or the power-up part, which adds its amount times Multiplier() to the profile.
 * The record then marks the day as received, saves and sets off the firework. The mark follows the
 * payment but precedes SaveHard(), so that closing save holds both.
 */
#include "data/DailyGiftData.h"

#include "core/TheEventManager.h"
#include "data/PowerUpData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/VipData.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(DailyGiftData)

int DailyGiftData::Multiplier() {
  // The cast drops the fraction: 2.5 doubles a gift, and 0.5 would reduce it to zero. Without an
  // active VIP record the plain amount is paid.
  const VipData* vip = VipData::GetActive(TheEnumManager::VIP::vip_6);
  return vip ? static_cast<int>(vip->fValueConfig) : 1;
}

void DailyGiftData::DailyGiftCoin::Get() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm) return;
  ThePlayerData& p = dm->PLAYER_DATA;
  int add = Multiplier() * iCoinToAdd;
  switch (eKindOfGem) {
    case TheEnumManager::KIND_OF_GEM::energy:
      p.iPlayerEnergy += add;
      break;
    case TheEnumManager::KIND_OF_GEM::gem:
      p.iPlayerGem += add;
      break;
    case TheEnumManager::KIND_OF_GEM::gold:
      p.iPlayerGold += add;
      break;
  }
  // Posted after the balance changes, so listeners read the new amount; the day is not yet marked
  // as received when they run.
  TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
}

const eng::SpritePath* DailyGiftData::DailyGiftPowerUp::sprIcon() const {
  const TheUnitManager* um = TheUnitManager::GetInstance();
  const PowerUpData* p = um ? um->thisPowerUpManager.Get(ePowerUp) : nullptr;
  return p ? &p->sprIcon : nullptr;
}

// The save that follows the whole gift stores this; no event of its own.
void DailyGiftData::DailyGiftPowerUp::Get() const {
  if (TheDataManager* dm = TheDataManager::GetInstance())
    dm->PLAYER_DATA.thisPowerupData.Get(ePowerUp).iValue += Multiplier() * iValueToAdd;
}

const eng::SpritePath* DailyGiftData::sprIcon() const {
  // The coin part wins if both flags are set, the same order as in iValueToAdd() and Get().
  if (isGiftIsCoin) return &thisDailyGiftCoin.sprIcon;
  if (isGiftIsPowerUp) return thisDailyGiftPowerUp.sprIcon();
  return nullptr;
}

// The amount before the VIP factor: a gift of 10 with factor 2 returns 10 here, while Get() adds
// 20.
int DailyGiftData::iValueToAdd() const {
  if (isGiftIsCoin) return thisDailyGiftCoin.iValue();
  if (isGiftIsPowerUp) return thisDailyGiftPowerUp.iValue();
  return 0;
}

bool DailyGiftData::isRecived() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisDailyGiftManager.isRecived(iIndexDay);
}

bool DailyGiftData::isReadyToGet() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  return dm && dm->PLAYER_DATA.thisDailyGiftManager.isGiftIsReadyToGet(iIndexDay);
}

void DailyGiftData::Get() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm || isRecived()) return;
  if (isGiftIsCoin)
    thisDailyGiftCoin.Get();
  else if (isGiftIsPowerUp)
    thisDailyGiftPowerUp.Get();
  ThePlayerData::DailyGiftManager& days = dm->PLAYER_DATA.thisDailyGiftManager;
  days.thisRecviedTimeData = dm->TIME_MANAGER.CURRENT_TIME;
  days.iIndexRecived = iIndexDay;
  dm->SaveHard();
  if (const TheUnitManager* um = TheUnitManager::GetInstance())
    um->thisExplosionEffectUI.ExplosionFirework();
}
