// Headless rendering at the output size of the game: a battle frame, the art and text
// caches, screenshots.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/TempFolder.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

// Callers pick an entry with i % 4, so a change in the number of paths needs the same change in
// those expressions. Entry 0 also serves the odd particle emitters and the art cache hit
// benchmark.
constexpr const char* kArt[] = {"ui/icon_gold.svg", "ui/icon_gem.svg", "ui/star_yellow.svg",
                                "ui/icon_energy.svg"};

// The last argument of setenv is 0, so a video driver already chosen in the environment wins and
// "dummy" applies only when none is set. The result can be null, which callers turn into a skipped
// benchmark.
std::unique_ptr<eng::Renderer> MakeRenderer() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  return eng::Renderer::Create(true, 1920, 1080, "bench");
}

// Both anchors go to one point, so the widget is placed by that point and its extent comes from
// sizeDelta alone.
RectTransform* Widget(eng::Engine& engine, GameObject* parent, Vec2 anchor, Vec2 size) {
  auto* rt = engine.CreateObject("Widget", parent)->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  return rt;
}

// The HUD and a shop-like pop-up: 12 rounded panels, each with a title, 8 icons with
// their 8 labels and 4 buttons with captions; 312 widgets.
void BuildCanvas(eng::Engine& engine) {
  // The widget count leaves out this root: each panel makes 1 panel + 1 title + 8 icons + 8 labels
  // + 4 buttons + 4 captions = 26, and 12 * 26 = 312. The benchmark name canvas_312 relies on it.
  GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<eng::Canvas>();
  root->AddComponent<RectTransform>()->Stretch();
  for (int p = 0; p < 12; ++p) {
    // Four columns by three rows, with integer division giving the row. Panel p = 5 is column 1,
    // row 1, so it lands at (0.375, 0.5).
    Vec2 at{0.125f + float(p % 4) * 0.25f, 0.2f + float(p / 4) * 0.3f};
    RectTransform* panel = Widget(engine, root, at, {440, 300});
    auto* back = panel->gameObject().AddComponent<eng::UIImage>();
    back->color = Color::Rgb(40, 48, 60, 220);
    back->cornerRadius = 24;
    back->outlineWidth = 3;
    GameObject* box = &panel->gameObject();
    auto* title =
        Widget(engine, box, {0.5f, 0.9f}, {400, 48})->gameObject().AddComponent<eng::UIText>();
    title->text = "Panel " + std::to_string(p + 1);
    for (int i = 0; i < 8; ++i) {
      // Two rows of four, the second lower. For i = 6 the column is 2 and the row 1, giving (0.62,
      // 0.37); its label sits 0.1 further right.
      Vec2 cell{0.12f + float(i % 4) * 0.25f, 0.62f - float(i / 4) * 0.25f};
      auto* icon = Widget(engine, box, cell, {48, 48})->gameObject().AddComponent<eng::UIImage>();
      icon->sprite.path = kArt[i % 4];
      auto* label = Widget(engine, box, {cell.x + 0.1f, cell.y}, {60, 40})
                        ->gameObject()
                        .AddComponent<eng::UIText>();
      label->text = std::to_string(100 * (i + 1));
      label->fontSize = 28;
    }
    for (int b = 0; b < 4; ++b) {
      RectTransform* bt = Widget(engine, box, {0.14f + float(b) * 0.24f, 0.1f}, {96, 44});
      bt->gameObject().AddComponent<eng::UIImage>()->color = Color::Rgb(70, 140, 60);
      bt->gameObject().AddComponent<eng::UIButton>();
      auto* caption = Widget(engine, &bt->gameObject(), {0.5f, 0.5f}, {90, 40})
                          ->gameObject()
                          .AddComponent<eng::UIText>();
      caption->text = b % 2 ? "Buy" : "Sell";
      caption->fontSize = 26;
    }
  }
}

void BuildSprites(eng::Engine& engine, GameObject* field, int sprites) {
  const float sizes[] = {0.48f, 0.64f, 0.96f};
  for (int i = 0; i < sprites; ++i) {
    GameObject* g = engine.CreateObject("Sprite", field);
    // 37 and 19 share no factor, so a position repeats only after 37 * 19 = 703 sprites: 500
    // sprites all stand apart, while with 2000 up to three share a spot. Centres span x -9.4 to
    // 9.32 and y -5.1 to 4.98, inside the 19.2 by 10.8 unit view.
    g->transform.localPosition({float(i % 37) * 0.52f - 9.4f, float(i % 19) * 0.56f - 5.1f, 0});
    g->transform.localEulerAngles({0, 0, float(i * 7 % 360)});
    auto* s = g->AddComponent<eng::SpriteRenderer>();
    s->sprite.path = kArt[i % 4];
    s->size = {sizes[i % 3], sizes[i % 3]};
    // Size and layer both follow i % 3, so each layer holds a single sprite size. Combined with
    // the four paths this gives twelve pairs of art and size.
    s->sortingLayer = i % 3;
  }
}

// Eight roads, two dashed air lanes and 40 world labels.
void BuildLinesAndLabels(eng::Engine& engine, GameObject* field) {
  for (int r = 0; r < 10; ++r) {
    auto* line = engine.CreateObject("Road", field)->AddComponent<eng::LineRenderer>();
    // The points zigzag 0.3 above and below the line's own height while x runs from -9.2 to 9.2,
    // so every segment is slanted.
    for (int k = 0; k < 24; ++k)
      line->points.push_back({float(k) * 0.8f - 9.2f, float(r) - 4.5f + (k % 2 ? 0.3f : -0.3f), 0});
    line->width = r < 8 ? 0.3f : 0.08f;
    if (r >= 8) line->dashLength = line->gapLength = 0.25f;
  }
  const char* labels[] = {"+15", "Lv 3", "x2", "-40", "Site"};
  for (int i = 0; i < 40; ++i) {
    GameObject* g = engine.CreateObject("Label", field);
    // Ten columns by four rows: label 23 is column 3, row 2, at about (-2.6, 1).
    g->transform.localPosition({float(i % 10) * 1.8f - 8, float(i / 10) * 2 - 3, 0});
    auto* t = g->AddComponent<eng::TextLabel>();
    t->text = labels[i % 5];
    t->size = 0.3f;
  }
}

// Ten emitters of 200 particles, half plain squares and half sprites.
void BuildParticles(eng::Engine& engine, GameObject* field) {
  for (int i = 0; i < 10; ++i) {
    GameObject* g = engine.CreateObject("Smoke", field);
    g->transform.localPosition({float(i) * 1.7f - 8, 0, 0});
    auto* e = g->AddComponent<eng::ParticleEmitter>();
    // 100 particles a second living 2.5 s would settle at 250, so the cap of 200 is what keeps an
    // emitter full.
    e->rateOverTime = 100;
    e->lifetime = 2.5f;
    e->maxParticles = 200;
    if (i % 2) e->sprite.path = kArt[0];
  }
}

// Bit flags, combined with | and tested with &. A new layer needs the next free power of two and a
// larger kAll, and 0 selects no layer.
enum Layers { kSprites = 1, kLines = 2, kParticles = 4, kCanvas = 8, kAll = 15 };

// A battle view at 100 px per world unit with the chosen layers; three seconds of game
// time fill the emitters.
void BuildBattle(eng::Engine& engine, int layers, int sprites) {
  // Half the view height in world units: 2 * 5.4 * 100 px = 1080 px.
  engine.CreateObject("Camera")->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
  GameObject* field = engine.CreateObject("Field");
  if (layers & kSprites) BuildSprites(engine, field, sprites);
  if (layers & kLines) BuildLinesAndLabels(engine, field);
  if (layers & kParticles) BuildParticles(engine, field);
  if (layers & kCanvas) BuildCanvas(engine);
  // At 100 particles a second an emitter needs two seconds to reach its 200, so the three seconds
  // leave a margin.
  for (int i = 0; i < 180; ++i) engine.Step();
}

// Only Draw is timed. The engine is not stepped inside the loop, so every iteration draws the same
// unchanged scene. The renderer is declared before the RenderSystem that is built on it, and so is
// destroyed after it.
void DrawFrames(benchmark::State& state, int layers, int sprites) {
  auto renderer = MakeRenderer();
  if (!renderer) return state.SkipWithError("no headless renderer");
  eng::Engine engine;
  BuildBattle(engine, layers, sprites);
  eng::RenderSystem system(*renderer);
  for (int i = 0; i < 3; ++i) system.Draw(engine);  // fills the art and text caches
  // Read after the warm-up draws so that filling the caches is not counted. kAvgIterations divides
  // the difference by the iterations: 1200 allocations over 300 frames report as 4.
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) system.Draw(engine);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      double(bench::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
  state.counters["art_textures"] = double(renderer->cacheStats().art);
  state.counters["text_textures"] = double(renderer->cacheStats().text);
}

// Every layer: range(0) sprites, lines and labels, 2000 particles, the 312-widget canvas.
void BM_BattleFrame(benchmark::State& state) {
  DrawFrames(state, kAll, int(state.range(0)));
}
// Only the sprite count differs between the two runs, so the gap in time comes from the 1500 extra
// sprites.
BENCHMARK(BM_BattleFrame)->ArgName("sprites")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// One layer at a time, to see where a frame goes; "clear" draws nothing but the background.
void BM_FrameLayer(benchmark::State& state, int layers) {
  // The 500 matters only when the kSprites bit is set, as BuildBattle ignores the count otherwise.
  DrawFrames(state, layers, 500);
}
BENCHMARK_CAPTURE(BM_FrameLayer, clear, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameLayer, sprites_500, int(kSprites))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameLayer, lines_labels, int(kLines))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameLayer, particles_2000, int(kParticles))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameLayer, canvas_312, int(kCanvas))->Unit(benchmark::kMillisecond);

void BM_ArtCacheHit(benchmark::State& state) {
  auto renderer = MakeRenderer();
  // The Art call in this test also puts the 64 x 64 texture in the cache, so the timed calls below
  // ask for something already drawn.
  if (!renderer || !renderer->Art(kArt[0], 64, 64)) return state.SkipWithError("no art");
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) benchmark::DoNotOptimize(renderer->Art(kArt[0], 64, 64));
  state.counters["allocs_per_call"] = benchmark::Counter(
      double(bench::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ArtCacheHit);

// A size not drawn before: the SVG is rasterised. range(0) is the edge in pixels.
void BM_ArtRasterise(benchmark::State& state) {
  auto renderer = MakeRenderer();
  int n = 0;
  const int edge = int(state.range(0));
  for (auto _ : state) {
    // The width runs from edge to edge + 31 and starts over exactly when the renderer is replaced,
    // so no width comes twice to one renderer. With an edge of 64 and n = 33 the request is
    // kArt[1] at 65 px. Pausing keeps the swap out of the measured time.
    if (++n % 32 == 0) {  // a fresh renderer keeps the cache from growing without end
      state.PauseTiming();
      renderer = MakeRenderer();
      state.ResumeTiming();
    }
    int w = edge + n % 32;
    if (!renderer->Art(kArt[n % 4], w, w)) return state.SkipWithError("no art");
  }
}
BENCHMARK(BM_ArtRasterise)->ArgName("px")->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_TextCacheHit(benchmark::State& state) {
  auto renderer = MakeRenderer();
  const eng::TextStyle style{32, true, eng::TextAlign::Left};
  // As with art, the first call both proves that the font works and caches the text.
  if (!renderer || !renderer->Text("Wave 3/10", style)) return state.SkipWithError("no font");
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) benchmark::DoNotOptimize(renderer->Text("Wave 3/10", style));
  state.counters["allocs_per_call"] = benchmark::Counter(
      double(bench::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TextCacheHit);

// A text not drawn before (a changing gold count): rendered through the font.
void BM_TextNew(benchmark::State& state) {
  auto renderer = MakeRenderer();
  const eng::TextStyle style{32, true, eng::TextAlign::Left};
  int n = 0;
  for (auto _ : state) {
    // n only rises, so each string is new even without the swap; the swap limits a renderer to at
    // most 256 texts.
    if (++n % 256 == 0) {
      state.PauseTiming();
      renderer = MakeRenderer();
      state.ResumeTiming();
    }
    if (!renderer->Text("Gold " + std::to_string(n), style)) return state.SkipWithError("no font");
  }
}
BENCHMARK(BM_TextNew)->Unit(benchmark::kMicrosecond);

// A PNG of the whole 1920 x 1080 battle frame.
void BM_Screenshot(benchmark::State& state) {
  auto renderer = MakeRenderer();
  if (!renderer) return state.SkipWithError("no headless renderer");
  eng::Engine engine;
  BuildBattle(engine, kAll, 500);
  // The frame is drawn once, outside the loop, so the timing covers Screenshot alone.
  eng::RenderSystem(*renderer).Draw(engine);
  bench::TempFolder folder("shot");
  const std::string path = (folder.path() / "shot.png").string();
  for (auto _ : state)
    if (!renderer->Screenshot(path)) return state.SkipWithError("screenshot failed");
  // Each iteration writes to the same path, so this is the size of the last file. It must be read
  // before folder goes out of scope and deletes it.
  state.counters["png_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
