#pragma once
#include "battle/flow/MainCode_Gameplay.h"

namespace eng {
class GameObject;
}

// The HUD: hearts, gold, the wave counter, the blood overlay, pause and double speed.
class MainCode_Gameplay::GameplayUI : public MainCode_Gameplay::MemberClass {
 public:
  // Builds the HUD under the battle canvas's safe area.
  void Build(eng::GameObject& _safeArea) {}
  void ShowBloodIma() {}
  void SetHeartText(int _heart) {}
  void SetCoinText(int _coin) {}
};
