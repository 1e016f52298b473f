#pragma once
#include "battle/flow/MainCode_Gameplay.h"

namespace eng {
class GameObject;
}

// The tower panel: a built tower's statistics and actions, or a kind about to be built.
class MainCode_Gameplay::TowerPropertyUI : public MainCode_Gameplay::MemberClass {
 public:
  void Build(eng::GameObject& _safeArea) {}
};
