#include "engine/render/TurnedQuadStage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture.h"

namespace eng {
namespace {

// Large enough for the turned sprites of a frame to share a few refills; when it is full
// the next lock makes SDL draw what was queued from it before it is written again.
constexpr int kStageSize = 1024;

uint32_t Modulate(uint32_t texel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const uint32_t ta = texel >> 24, tr = (texel >> 16) & 0xff, tg = (texel >> 8) & 0xff,
                 tb = texel & 0xff;
  return (ta * a / 255) << 24 | (tr * r / 255) << 16 | (tg * g / 255) << 8 | (tb * b / 255);
}

}  // namespace

TurnedQuadStage::~TurnedQuadStage() {
  if (stage_) SDL_DestroyTexture(stage_);
}

// Shelves filled left to right, top to bottom; a full stage starts again at the top.
bool TurnedQuadStage::Reserve(int w, int h, Area& at) {
  if (w > kStageSize || h > kStageSize) return false;
  if (shelfX_ + w > kStageSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kStageSize) shelfX_ = shelfY_ = shelfHeight_ = 0;
  at = {shelfX_, shelfY_};
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

TurnedQuadStage::Result TurnedQuadStage::Draw(const Texture& texture, const SDL_Vertex* quad,
                                              int outputWidth, int outputHeight) {
  const SDL_Surface* source = texture.pixels;
  if (!source || failed_) return Result::refused;
  if (!stage_) {
    stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kStageSize, kStageSize);
    failed_ = !stage_;
    if (failed_) return Result::refused;
    SDL_SetTextureBlendMode(stage_, SDL_BLENDMODE_BLEND);
  }
  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, quad[i].position.x);
    maxX = std::max(maxX, quad[i].position.x);
    minY = std::min(minY, quad[i].position.y);
    maxY = std::max(maxY, quad[i].position.y);
  }
  // Pixels whose centres may fall inside, cut to the output.
  const int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
  const int x1 = std::min(outputWidth, int(std::ceil(maxX))),
            y1 = std::min(outputHeight, int(std::ceil(maxY)));
  if (x0 >= x1 || y0 >= y1) return Result::offScreen;
  const int w = x1 - x0, h = y1 - y0;
  Area at{};
  if (!Reserve(w, h, at)) return Result::refused;

  // A screen point p maps to (a, b) in 0..1 across the picture: p = q0 + a*(q1-q0) + b*(q3-q0);
  // the edges are at right angles, so a and b are projections.
  const SDL_FPoint q0 = quad[0].position;
  const float ex = quad[1].position.x - q0.x, ey = quad[1].position.y - q0.y;
  const float fx = quad[3].position.x - q0.x, fy = quad[3].position.y - q0.y;
  const float e2 = ex * ex + ey * ey, f2 = fx * fx + fy * fy;
  if (e2 <= 0 || f2 <= 0) return Result::offScreen;
  const float ax = ex / e2, ay = ey / e2, bx = fx / f2, by = fy / f2;
  // Texel coordinates along a and b.
  const float u0 = quad[0].tex_coord.x * float(source->w),
              du = (quad[1].tex_coord.x - quad[0].tex_coord.x) * float(source->w);
  const float v0 = quad[0].tex_coord.y * float(source->h),
              dv = (quad[3].tex_coord.y - quad[0].tex_coord.y) * float(source->h);
  const SDL_Color c = quad[0].color;
  const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;

  SDL_Rect area{at.x, at.y, w, h};
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(stage_, &area, &locked, &pitch) != 0) {
    failed_ = true;
    return Result::refused;
  }
  const auto* texels = static_cast<const uint8_t*>(source->pixels);
  const int sw = source->w, sh = source->h;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + ptrdiff_t(y) * pitch);
    const float py = float(y0 + y) + 0.5f - q0.y;
    const float px = float(x0) + 0.5f - q0.x;
    float a = px * ax + py * ay, b = px * bx + py * by;
    for (int x = 0; x < w; ++x, a += ax, b += bx) {
      if (a < 0 || a >= 1 || b < 0 || b >= 1) {
        row[x] = 0;
        continue;
      }
      const int tx = std::clamp(int(std::floor(u0 + a * du)), 0, sw - 1);
      const int ty = std::clamp(int(std::floor(v0 + b * dv)), 0, sh - 1);
      const uint32_t texel =
          reinterpret_cast<const uint32_t*>(texels + ptrdiff_t(ty) * source->pitch)[tx];
      row[x] = white ? texel : Modulate(texel, c.r, c.g, c.b, c.a);
    }
  }
  SDL_UnlockTexture(stage_);
  const SDL_Rect to{x0, y0, w, h};
  SDL_RenderCopy(renderer_, stage_, &area, &to);
  return Result::copied;
}

}  // namespace eng
