#pragma once
#include "battle/flow/MainCode_Gameplay.h"

namespace eng {
class GameObject;
}

// Taps on the battle map: towers, sites, road buttons and the background.
class MainCode_Gameplay::PlayerInput : public MainCode_Gameplay::MemberClass {
 public:
  void Build(eng::GameObject& _safeArea) {}
};
