/*
 * Keeps a shared list of enabled cameras, whose front is the main one, and converts between output
 * pixels and world units around the camera's position.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Transform.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Forget(Camera* c) {
  std::erase(Enabled(), c);
}
}  // namespace

Camera::~Camera() {
  // Destruction also removes the pointer, or main() could return a dead camera.
  Forget(this);
}

void Camera::OnEnable() {
  // Removing first prevents a duplicate entry; enabling again moves the camera to the back.
  Forget(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() {
  Forget(this);
}

Camera* Camera::main() {
  return Enabled().empty() ? nullptr : Enabled().front();
}

float Camera::aspect() const {
  return float(Screen::width()) / float(Screen::height());
}

float Camera::pixelsPerUnit() const {
  return float(Screen::height()) / (2 * orthographicSize);
}

Vec2 Camera::ScreenToWorld(Vec2 pixel) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  // With an 800x600 output, size 5 and the eye at the origin, a unit is 60 pixels, so pixel (460,
  // 240) becomes (1, 1).
  return {eye.x + (pixel.x - Screen::width() * 0.5f) / ppu,
          eye.y - (pixel.y - Screen::height() * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {Screen::width() * 0.5f + (world.x - eye.x) * ppu,
          Screen::height() * 0.5f - (world.y - eye.y) * ppu};
}

}  // namespace eng
