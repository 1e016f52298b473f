#pragma once
#include "engine/Component.h"
#include "engine/Renderer.h"

namespace eng {

class Camera;

// What a drawable needs to know while drawing.
struct DrawContext {
  Renderer& renderer;
  const Camera* camera;  // the main camera (world drawables)
};

// A component that submits draws in the draw phase. The render system walks the active
// tree in order and calls Draw on every enabled Drawable.
class Drawable : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  virtual void Draw(DrawContext& ctx) = 0;
};

}  // namespace eng
