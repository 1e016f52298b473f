#pragma once

// The battle side of the catalog's PowerUpData::Active and TowerData::Build: what a
// power-up does where it is dropped, and the start of a site's build. Installed by the
// battle's type registration.
class PowerUpEffects {
 public:
  PowerUpEffects() = delete;
  static void Install();
};
