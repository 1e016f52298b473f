#include "app/ContentTypes.h"

#include "audio/TheAudioManager.h"
#include "data/CatalogTypes.h"
#include "engine/resources/EngineComponents.h"

void ContentTypes::RegisterAll() {
  eng::EngineComponents::Register();
  CatalogTypes::Register();
  TheAudioManager::RegisterSoundNames();
}
