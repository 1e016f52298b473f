#pragma once
#include <vector>

#include "engine/Drawable.h"

namespace eng {

class Engine;
class GameObject;

// The draw phase: clears to the main camera's background, lets every enabled Drawable of
// the active tree submit in tree order, then flushes the frame. The app calls Draw from
// the engine's draw-phase hook.
class RenderSystem {
 public:
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}

  void Draw(Engine& engine);

 private:
  void Collect(GameObject& object);

  Renderer& renderer_;
  std::vector<Drawable*> drawables_;  // reused, so a frame does not allocate
};

}  // namespace eng
