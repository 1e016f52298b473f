/*
 * Turns the points into screen-space triangles each time it is drawn, then submits them as one
 * untextured batch. Points are projected first, so width and dash lengths are scaled to pixels
 * before either builder runs. Both builders read the projected points and append to the shared
 * vertex and index buffers, which Draw empties beforehand.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {
Vec2 Perp(Vec2 d) {
  return {-d.y, d.x};
}
}  // namespace

void LineRenderer::Draw(DrawContext& ctx) {
  if (!ctx.camera || points.size() < 2 || width <= 0 || color.a <= 0) return;
  const Transform& t = transform();
  screen_.clear();
  for (const Vec3& p : points)
    screen_.push_back(ctx.camera->WorldToScreen(useWorldSpace ? p : t.TransformPoint(p)));
  // The repeated first point gives both builders the closing segment without a special case.
  if (loop) screen_.push_back(screen_.front());
  vertices_.clear();
  indices_.clear();
  float ppu = ctx.camera->pixelsPerUnit();
  float halfWidth = width * ppu * 0.5f;
  if (dashLength > 0 && gapLength > 0)
    BuildDashed(halfWidth, dashLength * ppu, gapLength * ppu);
  else
    BuildSolid(halfWidth);
  ctx.renderer.SubmitGeometry(nullptr, vertices_, indices_, {0, sortingLayer, sortingOrder});
}

void LineRenderer::AddSegment(Vec2 a, Vec2 b, float halfWidth) {
  Vec2 n = Perp((b - a).normalized()) * halfWidth;
  // Taken before the four corners are added, so the indices point at this segment's own quad.
  int base = int(vertices_.size());
  for (Vec2 p : {a + n, b + n, b - n, a - n}) vertices_.push_back({p, color, {}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// One strip: each point gets a left and a right vertex on the bisector of its corner, so
// corners close without overlap.
void LineRenderer::BuildSolid(float halfWidth) {
  size_t n = screen_.size();
  bool closed = loop && n > 2;
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = screen_[i];
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    // In a loop the last entry repeats the first, so the neighbour before point 0 is n - 2, and
    // the one after the end is 1.
    Vec2 prev = i > 0 ? screen_[i - 1] : screen_[n - 2];
    Vec2 next = i + 1 < n ? screen_[i + 1] : screen_[1];
    Vec2 dIn = hasPrev ? (p - prev).normalized() : (next - p).normalized();
    Vec2 dOut = hasNext ? (next - p).normalized() : dIn;
    Vec2 nIn = Perp(dIn), nOut = Perp(dOut);
    Vec2 miter = (nIn + nOut).normalized();
    // Where the line doubles straight back the two normals cancel, so the outgoing one is used.
    if (miter.sqrMagnitude() == 0) miter = nOut;
    // Sharp corners would spike far out; cap the mitre at four half-widths.
    float len = halfWidth / std::max(Vec2::Dot(miter, nOut), 0.25f);
    vertices_.push_back({p + miter * len, color, {}});
    vertices_.push_back({p - miter * len, color, {}});
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Point i owns vertices 2i and 2i + 1; two triangles join them to the next point's pair.
    int a = int(2 * i);
    for (int k : {0, 2, 3, 0, 3, 1}) indices_.push_back(a + k);
  }
}

// The dash pattern runs on across corners.
void LineRenderer::BuildDashed(float halfWidth, float dashPx, float gapPx) {
  float period = dashPx + gapPx, phase = 0;
  for (size_t i = 0; i + 1 < screen_.size(); ++i) {
    Vec2 a = screen_[i], b = screen_[i + 1];
    float length = Vec2::Distance(a, b);
    if (length <= 0) continue;
    Vec2 dir = (b - a) / length;
    for (float s = 0; s < length;) {
      // With dash 6 and gap 4, a 13 px segment draws 0-6 and 10-13 and leaves phase 3, so the next
      // segment starts with the dash's remaining 3 px.
      float inPeriod = std::fmod(phase + s, period);
      bool inDash = inPeriod < dashPx;
      // A floor on the step keeps rounding from stalling the walk.
      float end =
          std::min(length, s + std::max(inDash ? dashPx - inPeriod : period - inPeriod, 0.01f));
      // When s is so large that adding the step rounds away, this ends the loop.
      if (end <= s) break;
      if (inDash) AddSegment(a + dir * s, a + dir * end, halfWidth);
      s = end;
    }
    phase = std::fmod(phase + length, period);
  }
}

}  // namespace eng
