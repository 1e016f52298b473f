#pragma once
#include "battle/enemies/Boss.h"
#include "core/GPGSIds.h"

// The sherman tank boss. Smokes as it loses hit points and leaves a wreck.
class BossTankSherman : public Boss {
 public:
  BossTankSherman() : Boss(GPGSIds::achievement_over_4_bosses_defeated) {}
};
