/*
 * Turns the component into one quad per draw: world size becomes pixels, the renderer supplies a
 * texture for that size, and the quad goes out with its sorting key.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!ctx.camera) return;
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  float ppu = ctx.camera->pixelsPerUnit();
  Vec2 pixels{std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  if (pixels.x < 0.5f || pixels.y < 0.5f || color.a <= 0) return;

  Renderer::Quad q;
  q.center = ctx.camera->WorldToScreen(t.position());
  q.size = pixels;
  q.angle = t.eulerAngles().z;
  q.tint = color;
  // A flip flag and a negative scale cancel out: flipX with a scale.x of -1 draws unmirrored.
  q.flipX = flipX != (scale.x < 0);
  q.flipY = flipY != (scale.y < 0);
  q.key = {0, sortingLayer, sortingOrder};
  if (!sprite.empty()) {
    q.texture = ctx.renderer.Art(sprite.path, int(std::ceil(pixels.x)), int(std::ceil(pixels.y)));
    if (!q.texture) q.tint = Color::Rgb(255, 0, 255, color.a8());  // missing art stands out
  }
  ctx.renderer.Submit(q);
}

}  // namespace eng
