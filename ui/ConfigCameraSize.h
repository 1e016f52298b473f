#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Camera;
}

// Widens the main camera on screens narrower than 3:2 so they show as much of the map
// across as a 16:9 screen does.
class ConfigCameraSize : public eng::Component {
 public:
  static constexpr float kWideAspect = 1.7777778f;
  static constexpr float kTabletBelow = 1.5f;

  eng::Ref<eng::Camera> m_MainCamera;

  bool IS_TABLET() const;

 protected:
  void Awake() override;

 private:
  eng::Camera* MainCamera() const;
};
