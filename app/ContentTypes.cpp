/*
 * Gathers the registrations of the engine, catalog, battle and audio code behind one call, and
 * lists the content paths the game needs.
 */
#include "app/ContentTypes.h"

#include "audio/TheAudioManager.h"
#include "battle/BattleTypes.h"
#include "data/CatalogTypes.h"
#include "data/TheUnitManager.h"
#include "engine/resources/EngineComponents.h"

void ContentTypes::RegisterAll() {
  eng::EngineComponents::Register();
  CatalogTypes::Register();
  BattleTypes::Register();
  TheAudioManager::RegisterSoundNames();
}

std::vector<std::string> ContentTypes::Required() {
  std::vector<std::string> required = {"catalog/Catalog", "Battle/ThePoolManager",
                                       "Battle/RoadButton", "Levels/Level_*"};
  // Nothing is put between folder and name, so any separator the path needs must be part of
  // kFolder.
  for (const char* name :
       {"TowerData", "EnemyData", "PowerUpData", "DailyGiftData", "TowerUpgradeItemData",
        "UpgradeData", "EnemyMissionData", "PowerUpMissionData", "BattleMissionData", "IapGemData",
        "VipData", "InfoGame"})
    required.push_back(std::string(TheUnitManager::kFolder) + name);
  return required;
}
