#pragma once
#include "battle/enemies/Boss.h"
#include "core/GPGSIds.h"

// The airship boss. Smokes as it loses hit points and leaves a wreck.
class BossScifiShip : public Boss {
 public:
  BossScifiShip() : Boss(GPGSIds::achievement_over_3_bosses_defeated) {}
};
