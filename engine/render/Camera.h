#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace eng {

// Orthographic 2D camera looking down the z axis at its transform's x, y. World y is up,
// screen y is down; the aspect follows the output size.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible world height
  Color backgroundColor = Color::Rgb(49, 77, 121);

  ~Camera() override;

  // The first enabled camera, or null.
  static Camera* main();

  float aspect() const;
  float pixelsPerUnit() const;  // output pixels per world unit
  Vec2 ScreenToWorld(Vec2 pixel) const;
  Vec2 WorldToScreen(Vec3 world) const;

  template <class V>
  void Fields(V& v) {
    v("orthographicSize", orthographicSize, {.min = 0.01, .max = 100000});
    v("backgroundColor", backgroundColor);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
