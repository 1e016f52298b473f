#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec3.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// The big-bomb power-up on the map: a fuse in game time, then one blast that hits every
// enemy within fDistance at that moment.
class BigBomb : public eng::Component {
 public:
  float fCountTime = 10;
  float fDistance = 1;
  eng::Transform* thisTran = nullptr;  // its own, cached on creation
  eng::Vec3 vPos;

  template <class V>
  void Fields(V& v) {
    v("fCountTime", fCountTime, {.min = 0});
    v("fDistance", fDistance, {.min = 0});
  }

  void Init(float _time, float _distance) {
    fCountTime = _time;
    fDistance = _distance;
  }
  void Explosion();

 protected:
  void Awake() override;
  void Update() override;
};
