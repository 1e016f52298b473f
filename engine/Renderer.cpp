/*
 * Picks and starts the drawing backend, and works out the corners of a turned quad. The
 * accelerated backend is used only for a windowed gpu request, and a backend that reports not ok
 * is dropped and null returned, so callers must check.
 */
#include "engine/Renderer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftRenderer.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::Create(bool headless, int width, int height,
                                           const std::string& title, Kind kind) {
  if (!headless && kind == Kind::gpu) {
    auto r = std::make_unique<SdlRenderer>(width, height, title);
    if (!r->ok()) return nullptr;
    return r;
  }
  auto r = std::make_unique<SoftRenderer>(headless, width, height, title);
  if (!r->ok()) return nullptr;
  return r;
}

std::array<Renderer::Vertex, 4> Renderer::Corners(const Quad& q) {
  // Counter-clockwise on screen, where y points down.
  const float rad = q.angle * std::numbers::pi_v<float> / 180.f;
  const float c = q.angle == 0 ? 1.f : std::cos(rad), s = q.angle == 0 ? 0.f : std::sin(rad);
  const float hx = q.size.x * 0.5f, hy = q.size.y * 0.5f;
  float u0 = q.uv.x, u1 = q.uv.x + q.uv.w, v0 = q.uv.y, v1 = q.uv.y + q.uv.h;
  // Flips swap texture coordinates, not corners, so the winding and the place on screen stay the
  // same.
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  const float corners[4][4] = {
      {-hx, -hy, u0, v0}, {hx, -hy, u1, v0}, {hx, hy, u1, v1}, {-hx, hy, u0, v1}};
  std::array<Vertex, 4> out;
  for (int i = 0; i < 4; ++i) {
    const auto& k = corners[i];
    // With y down, a turn of 90 takes the offset (hx, 0) to (0, -hx), which is up on screen.
    out[size_t(i)] = {
        {q.center.x + k[0] * c + k[1] * s, q.center.y - k[0] * s + k[1] * c}, q.tint, {k[2], k[3]}};
  }
  return out;
}

}  // namespace eng
