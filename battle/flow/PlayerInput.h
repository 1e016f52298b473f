#pragma once
#include <string>

#include "battle/flow/MainCode_Gameplay.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class TheObject;
class Tower;
class TowerPos;
namespace eng {
class Collider2D;
class GameObject;
class Transform;
}  // namespace eng

// Taps on the battle map: towers, sites, road buttons and the background.
class MainCode_Gameplay::PlayerInput : public MainCode_Gameplay::MemberClass {
 public:
  // The ring that marks the chosen tower or site and follows it.
  class ChoosingCircle {
   public:
    eng::Ref<eng::GameObject> objChoosingCircle;
    eng::Ref<eng::GameObject> tranTarget;  // the object followed; empty while hidden

    void Active(bool _ac);
    void Follow(eng::GameObject* _target);  // follows it and shows the ring
    void Update();
  };

  // The background collider covers this many world units each way from the centre.
  static constexpr float kBackgroundHalfSize = 500;
  // World size of the ring, a little wider than a site.
  static constexpr float kRingSize = 1.5f;

  eng::Vec2 vInputMouse;
  eng::Ref<eng::Collider2D> _raycast;
  ChoosingCircle thisChoosingCircle;
  eng::Ref<TowerPos> CURRENT_TOWER_POS;
  eng::Ref<Tower> CURRENT_TOWER;

  // The map's background collider ("bg") and the selection ring.
  void Build(eng::GameObject& _safeArea);

  void Init() override;
  void Update() override;
  void ProcessingInput(TheObject* _obj);
  void HideChoosingCircle();
};
