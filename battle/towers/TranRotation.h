#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vec3.h"

namespace eng {
class Transform;
}

// Spins its object about z by a fixed step every frame (propellers, radar dishes).
class TranRotation : public eng::Component {
 public:
  float fSpeed = 5;                    // degrees per frame
  eng::Transform* thisTran = nullptr;  // its own, cached on creation
  eng::Vec3 vEuler;                    // x and y authored; z accumulates

  template <class V>
  void Fields(V& v) {
    v("fSpeed", fSpeed);
    v("vEuler", vEuler);
  }

 protected:
  void Awake() override;
  void Update() override;
};
