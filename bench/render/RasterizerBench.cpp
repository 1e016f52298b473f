// SoftRenderer's kernels on one thread, per pixel drawn: 240 sprites of a soft disc over a
// 1280 x 720 frame, each way they are drawn in a battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace {

using eng::Rasterizer;

constexpr int kWidth = 1280, kHeight = 720, kSprites = 240, kTexture = 96;

// A disc fading out towards its rim, premultiplied, with a transparent border.
eng::Texture Disc() {
  std::vector<uint32_t> px(size_t(kTexture) * kTexture);
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      // 47.5 is the middle of the pixel indices 0 to 95. With a radius of 44 the disc ends about
      // 3.5 pixels before each edge.
      const float d = std::hypot(float(x) - 47.5f, float(y) - 47.5f) / 44.f;
      // Halfway out, at distance 22, d is 0.5 and alpha is 0.75 * 255, cut to 191. Past the rim
      // the term goes negative, and the clamp stops that before the conversion to unsigned.
      const auto a = uint32_t(std::clamp(1.f - d * d, 0.f, 1.f) * 255.f);
      px[size_t(y) * kTexture + size_t(x)] =
          a << 24 | (a * 200 / 255) << 16 | (a * 180 / 255) << 8 | (a * 160 / 255);
    }
  return eng::Texture(std::move(px), kTexture, kTexture);
}

// scaled, tinted and unscaled all end in the same Upright call; only the size or the color of
// their corners differs.
enum class Way { scaled, tinted, unscaled, turned, solid, triangles };

void BM_Rasterizer(benchmark::State& state, Way way) {
  const eng::Texture disc = Disc();
  // Filled once and not cleared between iterations, so each pass draws over the result of the
  // last.
  std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xff406080u);
  Rasterizer raster;
  raster.SetTarget(frame.data(), kWidth, kWidth, 0, kHeight);
  // 90 is 6.25 % below the texture's 96, just past that limit, so the scaled ways are not snapped
  // to the unscaled size.
  const float size = way == Way::unscaled ? float(kTexture) : 90.f;  // art snaps up to 6 %
  const uint32_t color = way == Way::tinted ? 0x99ffffffu : 0xffffffffu;
  std::vector<Rasterizer::Point> quads;
  for (int i = 0; i < kSprites; ++i) {
    // Centers fall in 50..1229 by 50..669, so an upright sprite, at most 48 from center to edge,
    // stays inside the frame. Sprite 13 lands at (131, 223). Turned corners reach about 64 and can
    // cross the border.
    const float cx = float(i * 97 % (kWidth - 100) + 50), cy = float(i * 61 % (kHeight - 100) + 50);
    const float angle = way == Way::turned || way == Way::triangles ? float(i * 37 % 360) : 0.f;
    const float c = std::cos(angle * std::numbers::pi_v<float> / 180),
                s = std::sin(angle * std::numbers::pi_v<float> / 180), h = size / 2;
    const float corners[4][4] = {{-h, -h, 0, 0}, {h, -h, 1, 0}, {h, h, 1, 1}, {-h, h, 0, 1}};
    // Rotates each corner about the center and appends four points per sprite in order around the
    // quad; the timed loop finds sprite i at index i * 4.
    for (const auto& k : corners)
      quads.push_back({cx + k[0] * c + k[1] * s, cy - k[0] * s + k[1] * c, k[2], k[3],
                       way == Way::solid ? 0x80a0c0e0u : color});
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      const Rasterizer::Point* q = &quads[size_t(i) * 4];
      switch (way) {
        case Way::turned:
          raster.Turned(disc, q);
          break;
        case Way::solid:
          raster.Upright(nullptr, q);
          break;
        case Way::triangles:
          raster.Triangles(&disc, q, indices, 6);
          break;
        default:
          raster.Upright(&disc, q);
      }
    }
    benchmark::DoNotOptimize(frame.data());
  }
  // Items are pixels, so the rate reads as pixels per second: 240 * 8100 = 1,944,000 per iteration
  // at size 90. The disc's transparent border counts too.
  state.SetItemsProcessed(int64_t(state.iterations()) * kSprites * int64_t(size * size));
}

const struct {
  const char* name;
  Way way;
} kWays[] = {{"upright_scaled", Way::scaled},
             {"upright_tinted", Way::tinted},
             {"upright_unscaled", Way::unscaled},
             {"turned", Way::turned},
             {"solid", Way::solid},
             {"textured_triangles", Way::triangles}};

[[maybe_unused]] const bool registered = [] {
  for (const auto& w : kWays)
    benchmark::RegisterBenchmark((std::string("BM_Rasterizer/") + w.name).c_str(),
                                 [way = w.way](benchmark::State& s) { BM_Rasterizer(s, way); })
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
