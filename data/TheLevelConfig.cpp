/*
 * Registers the battle constants as a component and falls back to one shared default object.
 */
#include "data/TheLevelConfig.h"

#include "engine/resources/ComponentRegistry.h"

REDOUBT_REGISTER_COMPONENT(TheLevelConfig)

const TheLevelConfig& TheLevelConfig::Current() {
  static const TheLevelConfig builtIn;
  const TheLevelConfig* instance = GetInstance();
  return instance ? *instance : builtIn;
}
