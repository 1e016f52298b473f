#include "app/ContentTypes.h"

#include "audio/TheAudioManager.h"
#include "battle/BattleTypes.h"
#include "data/CatalogTypes.h"
#include "engine/resources/EngineComponents.h"

void ContentTypes::RegisterAll() {
  eng::EngineComponents::Register();
  CatalogTypes::Register();
  BattleTypes::Register();
  TheAudioManager::RegisterSoundNames();
}
