#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class Road;
namespace eng {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace eng

// One arrow running along a road from its first point to its last, announcing a wave;
// it rests 5 s at the end, not drawn, then returns to its pool.
class MovingIconRoad : public eng::Component {
 public:
  static constexpr const char* kHide = "Hide";

  eng::Transform* thisTran = nullptr;          // its own, cached on creation
  eng::GameObject* thisObj = nullptr;          // its own, cached on creation
  eng::ObjectPath thisParticleSystemRenderer;  // object with the arrow's SpriteRenderer
  float fSpeed = 4;
  eng::Ref<Road> thisRoad;
  bool isMoving = false;
  int iIndexRoad = 0;
  eng::Vec2 vTargetPos;
  eng::Vec2 vCurrentPos;
  eng::Color matInfantry = eng::Color::White();
  eng::Color matAirforce = eng::Color::White();

  template <class V>
  void Fields(V& v) {
    v("thisParticleSystemRenderer", thisParticleSystemRenderer);
    v("fSpeed", fSpeed, {.min = 0});
    v("matInfantry", matInfantry);
    v("matAirforce", matAirforce);
  }

  void SetRoad(Road* _road);
  void Hide();
  eng::SpriteRenderer* Picture() const;  // the arrow's picture

 protected:
  void Awake() override;
  void Update() override;
};
