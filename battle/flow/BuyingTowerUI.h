#pragma once
#include "battle/flow/MainCode_Gameplay.h"

namespace eng {
class GameObject;
}

// The build panel: one button per tower kind, the second tap builds.
class MainCode_Gameplay::BuyingTowerUI {
 public:
  void Build(eng::GameObject& _safeArea) {}
  void Init() {}
  void UpdateUI() {}
};
