/*
 * Cuts convex polygons down to the clip rectangle, gathers them as indexed triangles and hands
 * them to the renderer in one call. A build runs Clear, then AddConvex for its polygons, then
 * Submit, which changes nothing in the mesh, so the same triangles can be submitted again on later
 * frames. ClipQuad and Intersect touch no mesh state and work on plain rectangles.
 */
#include "engine/ui/UIMesh.h"

#include <algorithm>

namespace eng {
namespace {

using Vertex = Renderer::Vertex;

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  auto lerp = [t](float x, float y) { return x + (y - x) * t; };
  return {Vec2::Lerp(a.pos, b.pos, t),
          {lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b),
           lerp(a.color.a, b.color.a)},
          Vec2::Lerp(a.uv, b.uv, t)};
}

// One Sutherland-Hodgman step from in to out: keeps the side where inside(v) >= 0.
template <class F>
void ClipBy(const std::vector<Vertex>& in, std::vector<Vertex>& out, F inside) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % in.size()];
    float da = inside(a.pos), db = inside(b.pos);
    if (da >= 0) out.push_back(a);
    // The signs differ here, so da - db cannot be zero and the fraction stays within 0 and 1: da =
    // 3 and db = -1 cut the edge at 0.75.
    if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
  }
}

}  // namespace

void UIMesh::Clear(std::optional<Rect> clip) {
  clip_ = clip;
  vertices_.clear();
  indices_.clear();
}

void UIMesh::AddConvex(std::span<const Vertex> polygon) {
  if (clip_) {
    const Rect c = *clip_;
    clipped_.assign(polygon.begin(), polygon.end());
    // The passes swap two buffers, and an even number of them leaves the result in clipped_.
    // Cutting by a straight side keeps the polygon convex, which the fan below needs.
    ClipBy(clipped_, scratch_, [&](Vec2 p) { return p.x - c.x; });
    ClipBy(scratch_, clipped_, [&](Vec2 p) { return c.x + c.w - p.x; });
    ClipBy(clipped_, scratch_, [&](Vec2 p) { return p.y - c.y; });
    ClipBy(scratch_, clipped_, [&](Vec2 p) { return c.y + c.h - p.y; });
    polygon = clipped_;
  }
  if (polygon.size() < 3) return;
  // Taken before the insert, because indices count from the start of the whole mesh: a quad added
  // after 4 vertices gives 4, 5, 6 and 4, 6, 7.
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), polygon.begin(), polygon.end());
  for (int i = 1; i + 1 < int(polygon.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void UIMesh::Submit(Renderer& renderer, const Texture* texture, SortKey key) const {
  if (!empty()) renderer.SubmitGeometry(texture, vertices_, indices_, key);
}

bool UIMesh::ClipQuad(Renderer::Quad& quad, const std::optional<Rect>& clip) {
  if (quad.size.x <= 0 || quad.size.y <= 0) return false;
  if (!clip) return true;
  Vec2 lo = quad.center - quad.size * 0.5f, hi = quad.center + quad.size * 0.5f;
  Vec2 clo{std::max(lo.x, clip->x), std::max(lo.y, clip->y)};
  Vec2 chi{std::min(hi.x, clip->x + clip->w), std::min(hi.y, clip->y + clip->h)};
  if (chi.x <= clo.x || chi.y <= clo.y) return false;
  Rect uv = quad.uv;
  // Both lambdas read quad.size by reference, so the quad may be overwritten only after they have
  // run. With lo.x = 100, a width of 200 and uv from 0 to 1, a cut at x = 150 gives u = 0.25.
  auto u = [&](float x) { return uv.x + uv.w * (x - lo.x) / quad.size.x; };
  auto v = [&](float y) { return uv.y + uv.h * (y - lo.y) / quad.size.y; };
  // Rounding can push a coordinate just past 1, and SDL refuses the whole draw call of any
  // texture coordinate outside [0, 1], taking every batched neighbour with it.
  auto c01 = [](float t) { return std::clamp(t, 0.f, 1.f); };
  const float u0 = c01(u(clo.x)), v0 = c01(v(clo.y)), u1 = c01(u(chi.x)), v1 = c01(v(chi.y));
  quad.uv = {u0, v0, u1 - u0, v1 - v0};
  quad.center = (clo + chi) * 0.5f;
  quad.size = chi - clo;
  return true;
}

std::optional<Rect> UIMesh::Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  // Rectangles that do not meet give a zero size, not nullopt, which would mean no clipping at
  // all.
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace eng
