/*
 * Draws a label as one quad: the font size follows the object's vertical scale and the camera, and
 * the quad takes the rendered text's own size.
 */
#include "engine/render/TextLabel.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

void TextLabel::Draw(DrawContext& ctx) {
  if (!ctx.camera || text.empty() || color.a <= 0) return;
  const Transform& t = transform();
  int pixels = int(std::lround(size * std::fabs(t.lossyScale().y) * ctx.camera->pixelsPerUnit()));
  if (pixels < 1) return;
  Renderer::Quad q;
  q.texture = ctx.renderer.Text(text, {pixels, bold, align});
  if (!q.texture) return;
  q.size = ctx.renderer.TextureSize(q.texture);
  q.center = ctx.camera->WorldToScreen(t.position());
  // Moves from anchor to centre: a left-aligned text 40 pixels wide shifts by +20.
  if (align == TextAlign::Left) q.center.x += q.size.x * 0.5f;
  if (align == TextAlign::Right) q.center.x -= q.size.x * 0.5f;
  q.tint = color;
  q.key = {0, sortingLayer, sortingOrder};
  ctx.renderer.Submit(q);
}

}  // namespace eng
