#pragma once
#include "battle/flow/MainCode_Gameplay.h"

namespace eng {
class GameObject;
}

// The power-up bag and its four buttons.
class MainCode_Gameplay::PowerUpManager : public MainCode_Gameplay::MemberClass {
 public:
  void Build(eng::GameObject& _safeArea) {}
};
