/*
 * Words a kill mission and reads its progress from the profile's kill counts. Both methods choose
 * between the total and one kind's count by the same tests, so text and progress must change
 * together.
 */
#include "data/EnemyMissionData.h"

#include "data/TheDataManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(EnemyMissionData)

std::string EnemyMissionData::GetContent() const {
  using KIND = TheEnumManager::KIND_OF_ENEMY;
  std::string n = std::to_string(iTargetValue);
  if (!isOnly) return "Kill " + n + " enemies";
  if (eKindOfEnemy == KIND::air_force) return "Kill " + n + " airforces";
  if (eKindOfEnemy == KIND::infantry) return "Kill " + n + " infantrys";
  // Another kind gets no text here and a progress of 0 below, which keeps it incomplete for any
  // positive target.
  return {};
}

float EnemyMissionData::GetCurrentValue() const {
  using KIND = TheEnumManager::KIND_OF_ENEMY;
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm) return 0;
  const ThePlayerData::TheStatistical& s = dm->PLAYER_DATA.thisGameStatistic;
  if (!isOnly) return float(s._iCountKilledEnemy);
  if (eKindOfEnemy == KIND::air_force) return float(s._iCountKilledAirforce);
  if (eKindOfEnemy == KIND::infantry) return float(s._iCountKilledInfantry);
  return 0;
}
