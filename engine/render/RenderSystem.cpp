/*
 * Draws one frame: walks the object tree depth-first, a parent's drawables before its children's,
 * then lets each submit to the renderer between BeginFrame and EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace eng {

void RenderSystem::Draw(Engine& engine) {
  const Camera* camera = Camera::main();
  renderer_.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  // Collected first, so a Draw that changes the tree does not disturb the walk.
  drawables_.clear();
  for (size_t i = 0; i < engine.rootCount(); ++i) Collect(*engine.root(i));
  DrawContext ctx{renderer_, camera};
  for (Drawable* d : drawables_) d->Draw(ctx);
  renderer_.EndFrame();
}

void RenderSystem::Collect(GameObject& object) {
  // Returning before the children are walked hides the whole subtree of an inactive or destroyed
  // object, whatever the children's own flags say.
  if (!object.activeSelf() || object.isDestroyed()) return;
  for (size_t i = 0; i < object.componentCount(); ++i)
    if (auto* d = ComponentCast::To<Drawable>(object.component(i));
        d && d->enabled() && !d->isDestroyed())
      drawables_.push_back(d);
  for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.child(i));
}

}  // namespace eng
