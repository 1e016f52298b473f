#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class Camera;
}

// Widens the main camera on screens narrower than 3:2 so they show as much of the map
// across as a 16:9 screen does, and on any screen at least fMinWidth across.
class ConfigCameraSize : public eng::Component {
 public:
  static constexpr float kWideAspect = 1.7777778f;
  static constexpr float kTabletBelow = 1.5f;

  eng::Ref<eng::Camera> m_MainCamera;
  // World width always in view (0: none); set before the component wakes, as a scene is built.
  float fMinWidth = 0;

  bool IS_TABLET() const;

 protected:
  void Awake() override;

 private:
  eng::Camera* MainCamera() const;
};
