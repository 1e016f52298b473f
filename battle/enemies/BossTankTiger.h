#pragma once
#include "battle/enemies/Boss.h"
#include "core/GPGSIds.h"

// The tiger tank boss. Smokes as it loses hit points and leaves a wreck.
class BossTankTiger : public Boss {
 public:
  BossTankTiger() : Boss(GPGSIds::achievement_over_2_bosses_defeated) {}
};
