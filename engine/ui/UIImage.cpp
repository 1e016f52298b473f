#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace eng {
namespace {

using Vertex = Renderer::Vertex;

constexpr int kCornerSegments = 8;

// Points of a rounded rectangle, clockwise on screen from the top-left corner's arc.
void RoundedOutline(Rect r, float radius, std::vector<Vec2>& pts) {
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius}};
  pts.clear();
  for (int c = 0; c < 4; ++c) {
    float start = std::numbers::pi_v<float> * (1 + 0.5f * c);  // left, up, right, down
    for (int i = 0; i <= kCornerSegments; ++i) {
      float a = start + 0.5f * std::numbers::pi_v<float> * i / kCornerSegments;
      pts.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
}

Vertex At(Vec2 p, Rect r, Color c) {
  return {p, c, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}};
}

}  // namespace

void UIImage::DrawIn(DrawContext& ctx, Rect rect, Color colour) {
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  if (fill <= 0) return;
  auto clip = clipRect();
  const Texture* texture = nullptr;
  if (!sprite.empty()) {
    // Rasterised at the full drawn size so a changing fill reuses one texture.
    texture = ctx.renderer.Art(sprite.path, int(std::lround(rect.w)), int(std::lround(rect.h)));
    if (!texture) return;
  }

  if (fill < 1 && fillMethod == FillMethod::radial360) {
    mesh_.Clear(clip);
    DrawRadial(rect, colour);
    mesh_.Submit(ctx.renderer, texture, sortKey());
    return;
  }

  Rect uv{0, 0, 1, 1};
  if (fill < 1) {
    bool fromEnd = fillOrigin == FillOrigin::end;
    if (fillMethod == FillMethod::horizontal) {
      float w = rect.w * fill;
      if (fromEnd) rect.x += rect.w - w;
      uv = {fromEnd ? 1 - fill : 0, 0, fill, 1};
      rect.w = w;
    } else {  // vertical: the start is the bottom edge, which is the larger y on screen
      float h = rect.h * fill;
      if (!fromEnd) rect.y += rect.h - h;
      uv = {0, fromEnd ? 0 : 1 - fill, 1, fill};
      rect.h = h;
    }
  }

  if (!texture && (cornerRadius > 0 || outlineWidth > 0)) {
    DrawPanel(ctx, rect, colour, clip);
    return;
  }
  Renderer::Quad q;
  q.texture = texture;
  q.center = rect.center();
  q.size = {rect.w, rect.h};
  q.tint = colour;
  q.uv = uv;
  q.key = sortKey();
  // A plain picture turns with its object (spinning rays); panels and radial fills do not.
  q.angle = gameObject().transform.eulerAngles().z;
  if (UIMesh::ClipQuad(q, clip)) ctx.renderer.Submit(q);
}

void UIImage::DrawRadial(Rect rect, Color colour) {
  // Angles clockwise from straight up; the corners split the boundary into edges. Points
  // are found in the rectangle's own 0..1 coordinates with the edge they lie on set
  // exactly, so texture coordinates never round past the picture (SDL refuses a whole
  // batch over one such vertex).
  const float twoPi = 2 * std::numbers::pi_v<float>;
  const float hw = rect.w * 0.5f, hh = rect.h * 0.5f;
  auto vertex = [&](Vec2 uv) {
    return Vertex{{rect.x + uv.x * rect.w, rect.y + uv.y * rect.h}, colour, uv};
  };
  auto boundary = [&](float a) {
    Vec2 d{std::sin(a), -std::cos(a)};
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    if (tx <= ty) return Vec2{d.x > 0 ? 1.f : 0.f, std::clamp(0.5f + d.y * tx / rect.h, 0.f, 1.f)};
    return Vec2{std::clamp(0.5f + d.x * ty / rect.w, 0.f, 1.f), d.y > 0 ? 1.f : 0.f};
  };
  const float corner = std::atan2(hw, hh);
  const float corners[4] = {corner, std::numbers::pi_v<float> - corner,
                            std::numbers::pi_v<float> + corner, twoPi - corner};
  const float end = twoPi * std::clamp(fillAmount, 0.f, 1.f);
  const Vertex centre = vertex({0.5f, 0.5f});
  Vertex from = vertex(boundary(0));
  auto wedgeTo = [&](float a) {
    Vertex to = vertex(boundary(a));
    mesh_.AddConvex({centre, from, to});
    from = to;
  };
  for (float a : corners)
    if (a < end) wedgeTo(a);
  wedgeTo(end);
}

void UIImage::DrawPanel(DrawContext& ctx, Rect rect, Color colour,
                        const std::optional<Rect>& clip) {
  Vec2 s = rectTransform()->worldScale();
  float px = Canvas::scaleFactor() * std::min(std::abs(s.x), std::abs(s.y));
  PanelShape shape{
      rect,   cornerRadius * px,   std::min(outlineWidth * px, std::min(rect.w, rect.h) * 0.5f),
      colour, outlineColor * tint, clip};
  if (panelShape_ != shape) BuildPanel(shape);
  panelBody_.Submit(ctx.renderer, nullptr, sortKey());
  panelRing_.Submit(ctx.renderer, nullptr, sortKey());
}

void UIImage::BuildPanel(const PanelShape& shape) {
  ++panelBuilds_;
  panelShape_ = shape;
  const Rect& rect = shape.rect;
  const float width = shape.width;
  RoundedOutline(rect, shape.radius, outer_);
  Rect innerRect{rect.x + width, rect.y + width, rect.w - 2 * width, rect.h - 2 * width};
  RoundedOutline(innerRect, std::max(0.f, shape.radius - width), inner_);

  panelBody_.Clear(shape.clip);
  panelRing_.Clear(shape.clip);
  polygon_.clear();
  for (Vec2 p : width > 0 ? inner_ : outer_) polygon_.push_back(At(p, rect, shape.body));
  panelBody_.AddConvex(polygon_);

  if (width <= 0) return;
  for (size_t i = 0; i < outer_.size(); ++i) {
    size_t j = (i + 1) % outer_.size();
    panelRing_.AddConvex({At(outer_[i], rect, shape.line), At(outer_[j], rect, shape.line),
                          At(inner_[j], rect, shape.line), At(inner_[i], rect, shape.line)});
  }
}

}  // namespace eng
