#pragma once
#include "core/MySingleton.h"
#include "engine/Fields.h"

// Game-wide battle constants: the first-start gift, the wave countdown, the heart cap,
// the per-level growth of tower stats and the gold paid per kill.
class TheLevelConfig : public MySingleton<TheLevelConfig> {
 public:
  int iOriginalPlayerCoin = 100;
  int iOriginalPlayerGem = 100;
  int iOriginalPlayerEnergy = 0;
  int iTimeCountDownToLoadWave = 20;
  int iMinOfOriginalCoin = 0;
  int iMaxOfOriginalCoin = 0;
  int iMaxOfHeart = 0;
  float fDamageMultiplierPerLevel = 1.5f;
  float fRangeMultiplierPerLevel = 1.1f;
  float fAtkSpeedMultiplierPerLevel = 1;
  float fHpMultiplierPerLevel = 1.3f;
  int fEarningCoinPerEnemy = 5;  // an integer despite its prefix

  template <class V>
  void Fields(V& v) {
    v("iOriginalPlayerCoin", iOriginalPlayerCoin, {.min = 0});
    v("iOriginalPlayerGem", iOriginalPlayerGem, {.min = 0});
    v("iOriginalPlayerEnergy", iOriginalPlayerEnergy, {.min = 0});
    v("iTimeCountDownToLoadWave", iTimeCountDownToLoadWave, {.min = 0, .max = 3600});
    v("iMinOfOriginalCoin", iMinOfOriginalCoin, {.min = 0});
    v("iMaxOfOriginalCoin", iMaxOfOriginalCoin, {.min = 0});
    v("iMaxOfHeart", iMaxOfHeart, {.min = 0, .max = 1000});
    v("fDamageMultiplierPerLevel", fDamageMultiplierPerLevel, {.min = 0});
    v("fRangeMultiplierPerLevel", fRangeMultiplierPerLevel, {.min = 0});
    v("fAtkSpeedMultiplierPerLevel", fAtkSpeedMultiplierPerLevel, {.min = 0});
    v("fHpMultiplierPerLevel", fHpMultiplierPerLevel, {.min = 0});
    v("fEarningCoinPerEnemy", fEarningCoinPerEnemy, {.min = 0});
  }

  // The registered instance, or the built-in values when none exists (a scene run on
  // its own, a test).
  static const TheLevelConfig& Current();

  int iORIGINAL_PLAYER_COIN() const { return iOriginalPlayerCoin; }
  int iORIGINAL_PLAYER_GEM() const { return iOriginalPlayerGem; }
  int iORIGINAL_PLAYER_ENERGY() const { return iOriginalPlayerEnergy; }
  int iMIN_OF_ORIGINAL_COIN() const { return iMinOfOriginalCoin; }
  int iMAX_OF_ORIGINAL_COIN() const { return iMaxOfOriginalCoin; }
  int iMAX_OF_HEART() const { return iMaxOfHeart; }
  int iTIME_COUNTDOWN_TO_LOAD_WAVE() const { return iTimeCountDownToLoadWave; }
  float fDAMAGE_MULTIPLIER_PWER_LEVEL() const { return fDamageMultiplierPerLevel; }
  float fRANGE_MULTIPLIER_PWER_LEVEL() const { return fRangeMultiplierPerLevel; }
  float fATK_SPEED_MULTIPLIER_PWER_LEVEL() const { return fAtkSpeedMultiplierPerLevel; }
  float fHP_MULTIPLIER_PWER_LEVEL() const { return fHpMultiplierPerLevel; }
  int iEARNING_COIN_PWER_ENEMY() const { return fEarningCoinPerEnemy; }
};
