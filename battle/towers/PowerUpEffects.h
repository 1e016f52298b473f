#pragma once
#include <functional>

#include "core/TheEnumManager.h"

// The battle side of the catalog's PowerUpData::Active: what a power-up does where it is
// dropped. Installed by the battle's type registration.
class PowerUpEffects {
 public:
  PowerUpEffects() = delete;
  static void Install();

  // Set by the HUD's power-up bar: the power-up of that kind was used (one fewer, reload
  // starts, no longer waiting for a point). Called right after the effect.
  static inline std::function<void(TheEnumManager::POWER_UP)> UsedHook;
};
