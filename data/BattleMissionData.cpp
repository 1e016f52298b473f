/*
 * Builds the mission's text and measures its progress from the yellow stars the profile holds for
 * the requested level.
 */
#include "data/BattleMissionData.h"

#include "data/TheDataManager.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(BattleMissionData)

std::string BattleMissionData::GetContent() const {
  return "Get 3 yellow stars at level " + std::to_string(_requestingLevel) + " in the hardest mode";
}

float BattleMissionData::GetCurrentValue() const {
  TheDataManager* dm = TheDataManager::GetInstance();
  // Levels count from one, list items from zero: level 1 asks for index 0. No entry counts as 0
  // stars.
  const auto* level = dm ? dm->PLAYER_DATA.thisLevelStarManager.Get(_requestingLevel - 1) : nullptr;
  return level ? float(level->iYellowStar) : 0;
}
