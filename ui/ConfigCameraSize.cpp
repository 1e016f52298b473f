/*
 * Enlarges the camera's orthographic size once, on waking, first for narrow screens and then for
 * the minimum width.
 */
#include "ui/ConfigCameraSize.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

eng::Camera* ConfigCameraSize::MainCamera() const {
  if (eng::Camera* cam = m_MainCamera.get()) return cam;
  // In a scene being built the camera on this object may not be enabled yet.
  if (eng::Camera* own = gameObject().GetComponent<eng::Camera>()) return own;
  return eng::Camera::main();
}

bool ConfigCameraSize::IS_TABLET() const {
  const eng::Camera* cam = MainCamera();
  const float aspect =
      cam ? cam->aspect() : float(eng::Screen::width()) / float(eng::Screen::height());
  return aspect < kTabletBelow;
}

void ConfigCameraSize::Awake() {
  eng::Camera* cam = MainCamera();
  if (!cam) return;
  const float aspect = cam->aspect();
  if (IS_TABLET()) {
    m_MainCamera = cam;
    eng::Log::Info(" m_MainCamera.aspect: " + std::to_string(aspect));
    // Visible width is proportional to size times aspect. At aspect 1.333 a size of 5 becomes
    // 6.67, and 6.67 * 1.333 equals 5 * 1.778.
    cam->orthographicSize = cam->orthographicSize * kWideAspect / aspect;
  }
  // Half of fMinWidth divided by the aspect is the smallest size that fits; std::max never shrinks
  // the view.
  if (fMinWidth > 0 && aspect > 0)
    cam->orthographicSize = std::max(cam->orthographicSize, fMinWidth / 2 / aspect);
}
