#include "app/ContentTypes.h"

#include "engine/resources/EngineComponents.h"

void ContentTypes::RegisterAll() {
  eng::EngineComponents::Register();
}
