#include "data/PowerUpMissionData.h"

#include "data/TheDataManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(PowerUpMissionData)

// The text has no blank between the number and "power-ups"; the screens show it so.
std::string PowerUpMissionData::GetContent() const {
  return "Use " + std::to_string(iTargetValue) + "power-ups in your battles";
}

float PowerUpMissionData::GetCurrentValue() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  if (!dm) return 0;
  int used = 0;
  for (const auto& p : dm->PLAYER_DATA.thisPowerupData.LIST_UNIT_DATA) used += p.iUsedValue;
  return float(used);
}
