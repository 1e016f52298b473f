/*
 * Runs art through a real 160 by 90 renderer and checks it in two ways: by pixels read back from a
 * screenshot, and by the texture pointers and counts that show what the art cache shares, keeps
 * and drops. The fixture writes small SVG files, creates the renderer and gathers the log. Pixel
 * tests build a scene with a camera and a sprite, draw it through RenderSystem, save a PNG and
 * sample it; the others call the art functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/render/ArtCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using eng::Vec2;
using rendertest::Png;
using rendertest::Rgba;
using rendertest::TempContent;

// Each channel may differ by up to 8 of 255, which leaves room for rounding and resampling but
// still tells the test colours apart.
bool Near(Rgba a, Rgba b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8 &&
         std::abs(a.a - b.a) <= 8;
}

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kMagenta;
using rendertest::kRed;

// Left half red, right half blue, so turns and flips show.
constexpr const char* kHalves =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
    "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
    "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";

class RenderArt : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is set before the renderer exists, so lines logged during its creation land in the
    // log too. A test that counts lines has to clear the log first.
    eng::Log::SetSink([this](eng::Log::Level, std::string_view line) { log.emplace_back(line); });
    renderer = eng::Renderer::Create(true, 160, 90, "test");
    ASSERT_NE(renderer, nullptr);
    content.Write("halves.svg", kHalves);
    content.Write("unit.svg", rendertest::SolidSvg(48, 32, "#00ff00"));
  }
  void TearDown() override { eng::Log::SetSink(nullptr); }

  TempContent content;
  std::vector<std::string> log;
  // Members are destroyed in reverse order, so the renderer goes before the content it reads from.
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(RenderArt, ScreenshotShowsSpriteTurnedAndFlippedAsTheObject) {
  // At 10 pixels per unit the 2 by 1 sprite covers x 70 to 90 and y 40 to 50 around the centre
  // (80, 45), so 75 and 85 are the middles of the two halves. Pixel y grows downwards, so after
  // the quarter turn the blue half, now on top, is at y 40.
  struct Case {
    const char* what;
    float angle;
    Vec2 scale;
    bool flipX;
    Vec2 redPixel, bluePixel;
  } cases[] = {
      {"as authored", 0, {1, 1}, false, {75, 45}, {85, 45}},
      {"a quarter turn counter-clockwise lifts the right half",
       90,
       {1, 1},
       false,
       {80, 50},
       {80, 40}},
      {"flipX mirrors", 0, {1, 1}, true, {85, 45}, {75, 45}},
      {"negative scale mirrors", 0, {-1, 1}, false, {85, 45}, {75, 45}},
      {"flipX and negative scale cancel", 0, {-1, 1}, true, {75, 45}, {85, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case keeps the previous case's flag out of the picture.
    eng::Engine engine;
    auto* cam = engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    cam->orthographicSize = 4.5f;  // 10 pixels per unit
    eng::GameObject* obj = engine.CreateObject("Flag");
    obj->transform.position({0, 0});
    obj->transform.localEulerAngles({0, 0, c.angle});
    obj->transform.localScale({c.scale.x, c.scale.y, 1});
    auto* sprite = obj->AddComponent<eng::SpriteRenderer>();
    sprite->sprite.path = "halves.svg";
    sprite->size = {2, 1};
    sprite->flipX = c.flipX;
    eng::RenderSystem(*renderer).Draw(engine);

    std::string file = content.File("shot.png");
    ASSERT_TRUE(renderer->Screenshot(file));
    Png shot(file);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 160);
    EXPECT_EQ(shot.height(), 90);
    EXPECT_PRED2(Near, shot.at(int(c.redPixel.x), int(c.redPixel.y)), kRed);
    EXPECT_PRED2(Near, shot.at(int(c.bluePixel.x), int(c.bluePixel.y)), kBlue);
  }
}

// Turned sprites are resampled on the CPU for the software renderer and copied upright:
// the picture must land where its turned corners are, tinted, and nowhere else, also when
// it hangs off the output's edge.
TEST_F(RenderArt, TurnedSpriteCoversItsTurnedFootprintOnly) {
  // The sprite is 30 px square on screen. Turned by 45 degrees, its corners reach 15 * 1.41 = 21.2
  // px from the centre, so its top is near y 23.8 and (80, 22) lies just outside. In the last case
  // the centre is at pixel (0, 45); (4, 47) is about 2.5 px along the turned x axis, in the blue
  // half, and (25, 45) is about 21.7 px along it, past the 15 px edge.
  struct Case {
    const char* what;
    Vec2 position;  // world units, 10 px each, origin at (80, 45)
    float angle;
    eng::Color tint;
    std::vector<std::pair<Vec2, Rgba>> pixels;  // expected at these output pixels
  } cases[] = {
      {"an eighth turn: both halves, the bounding box's corners untouched",
       {0, 0},
       45,
       eng::Color::White(),
       {{{76, 49}, kRed},
        {{84, 41}, kBlue},
        {{66, 31}, kBlack},
        {{94, 59}, kBlack},
        {{80, 22}, kBlack}}},
      {"a half turn swaps the halves",
       {0, 0},
       180,
       eng::Color::White(),
       {{{75, 45}, kBlue}, {{85, 45}, kRed}}},
      {"the tint multiplies",
       {0, 0},
       45,
       eng::Color::Rgb(255, 255, 255, 128),
       {{{76, 49}, {128, 0, 0, 255}}, {{84, 41}, {0, 0, 128, 255}}}},
      {"hanging off the left edge, the part inside still shows",
       {-8, 0},
       30,
       eng::Color::White(),
       {{{4, 47}, kBlue}, {{25, 45}, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine;
    auto* cam = engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    cam->orthographicSize = 4.5f;
    // A black background is what the pixels outside the sprite are compared with, and it makes the
    // half-transparent tint come out as 128 in one channel.
    cam->backgroundColor = eng::Color::Black();
    eng::GameObject* obj = engine.CreateObject("Flag");
    obj->transform.position({c.position.x, c.position.y});
    obj->transform.localEulerAngles({0, 0, c.angle});
    auto* sprite = obj->AddComponent<eng::SpriteRenderer>();
    sprite->sprite.path = "halves.svg";
    sprite->size = {2, 1};
    sprite->color = c.tint;
    obj->transform.localScale({1.5f, 3, 1});  // 30 x 30 px on screen
    eng::RenderSystem(*renderer).Draw(engine);
    std::string file = content.File("shot.png");
    ASSERT_TRUE(renderer->Screenshot(file));
    Png shot(file);
    ASSERT_TRUE(shot.ok());
    for (const auto& [at, colour] : c.pixels) {
      SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
      EXPECT_PRED2(Near, shot.at(int(at.x), int(at.y)), colour);
    }
  }
}

// The game's start checks art to its root only; decoding every picture is the content
// check's. A cut-off or rootless file is refused either way.
TEST_F(RenderArt, ArtCheckDecodesOnlyWhenAsked) {
  using Depth = eng::ArtCheck::Depth;
  // The file opens with the PNG signature, so the root check accepts it and only decoding finds
  // that no picture follows.
  content.Write("garbage.png", "\x89PNG\r\n\x1a\n not a picture");
  // Sixty characters end inside the height attribute, so the root tag is never closed and even the
  // shallow check must refuse it.
  content.Write("cut.svg", std::string(kHalves).substr(0, 60));
  const std::string garbage = content.File("art/garbage.png"), cut = content.File("art/cut.svg");
  EXPECT_EQ(eng::ArtCheck::Problem(garbage, Depth::root), "");
  EXPECT_THAT(eng::ArtCheck::Problem(garbage, Depth::decode),
              testing::StartsWith("does not decode"));
  EXPECT_NE(eng::ArtCheck::Problem(cut, Depth::root), "");
  EXPECT_EQ(eng::ArtCheck::Problem(content.File("art/halves.svg"), Depth::decode), "");
}

TEST_F(RenderArt, SvgIsRasterisedOncePerSnappedSize) {
  // On multiples of 8, sizes 60 and 62 both go up to 64, while 70 needs 72.
  struct Case {
    int a, b;
    bool shared;
  } cases[] = {
      {60, 62, true},                      // 8 px steps for small sizes
      {60, 70, false},  {129, 135, true},  // about 6 % steps above 128 px
      {290, 310, true}, {300, 330, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " px and " << c.b << " px");
    const eng::Texture* first = renderer->Art("unit.svg", c.a, c.a);
    ASSERT_NE(first, nullptr);
    // Equal pointers mean the same cached texture, so this comparison is the test for sharing.
    EXPECT_EQ(renderer->Art("unit.svg", c.a, c.a), first);
    EXPECT_EQ(renderer->Art("unit.svg", c.b, c.b) == first, c.shared);
  }
}

// A sprite whose scale animates: every texture covers the size asked for, within a step,
// and sizes no longer drawn leave the cache while art drawn every frame stays.
TEST_F(RenderArt, AnimatedSizesStayFewAndUnusedOnesAreDropped) {
  const eng::Texture* steady = renderer->Art("halves.svg", 40, 20);
  size_t most = 0;
  // The lambda has to return void, because ASSERT_NE leaves it with a plain return.
  auto frame = [&](int px) {
    renderer->BeginFrame(eng::Color::Black());
    // Asking for this art in every frame is what keeps it in the cache, and its texture must stay
    // the same one throughout.
    EXPECT_EQ(renderer->Art("halves.svg", 40, 20), steady);
    if (px > 0) {
      const eng::Texture* t = renderer->Art("unit.svg", px, px);
      ASSERT_NE(t, nullptr);
      float w = renderer->TextureSize(t).x;  // the 3:2 art fits the square by its width
      EXPECT_GE(w, px);
      // The slack covers both kinds of step: up to 8 px for small sizes and about 6 % for large
      // ones, so at 1000 px the limit is 1068.
      EXPECT_LE(w, px * 1.06f + 8);
    }
    renderer->EndFrame();
    most = std::max(most, renderer->cacheStats().art);
  };
  // This asks for 241 different sizes, 40 to 1000 in steps of 4, far more than the 50 cache
  // entries allowed below.
  for (int px = 40; px <= 1000; px += 4) {
    SCOPED_TRACE(px);
    frame(px);
  }
  EXPECT_LE(most, 50u) << "steps of 8 px alone would keep 120 sizes";
  // For 300 frames only the steady art is drawn, so every size of the other picture must have left
  // and one entry remains.
  for (int i = 0; i < 5 * 60; ++i) frame(0);
  EXPECT_EQ(renderer->cacheStats().art, 1u);
}

TEST_F(RenderArt, BitmapLoadsOnceWhateverTheDrawSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  // IMG_SavePNG returns 0 on success. The file goes into the art folder, where the renderer looks
  // up the bare name.
  ASSERT_EQ(IMG_SavePNG(s, (content.File("art") + "/dot.png").c_str()), 0);
  SDL_FreeSurface(s);
  const eng::Texture* t = renderer->Art("dot.png", 10, 10);
  ASSERT_NE(t, nullptr);
  // A bitmap has one natural size, so unlike an SVG it gets a single cache entry however large it
  // is drawn.
  EXPECT_EQ(renderer->Art("dot.png", 300, 200), t);
  EXPECT_EQ(renderer->cacheStats().art, 1u);
  EXPECT_EQ(renderer->ArtSize("dot.png"), Vec2(4, 4));
}

TEST_F(RenderArt, ArtSizeReadsTheSvgRoot) {
  // The reader must not take stroke-width for width, must accept a px suffix, must skip a tag
  // inside a comment, and falls back to the viewBox when width and height are absent. With none of
  // these the size is zero.
  struct Case {
    const char* svg;
    Vec2 size;
  } cases[] = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" stroke-width=\"3\" width=\"48px\" "
       "height=\"32\"/>",
       {48, 32}},
      {"<!-- <svg width=\"1\" --><svg viewBox=\"0 0 120 60.5\"/>", {120, 60.5f}},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", {0, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    // A new name for each case keeps an answer remembered for an earlier file from being returned.
    std::string name = "size" + std::to_string(i++) + ".svg";
    content.Write(name, c.svg);
    EXPECT_EQ(renderer->ArtSize(name), c.size);
  }
  EXPECT_EQ(renderer->ArtSize("absent.svg"), Vec2(0, 0));
}

TEST_F(RenderArt, MissingOrBrokenArtLogsOnceAndDrawsAMagentaBox) {
  content.Write("broken.svg", "this is not an svg");
  for (const char* path : {"absent.svg", "broken.svg", "absent.png"}) {
    SCOPED_TRACE(path);
    log.clear();
    EXPECT_EQ(renderer->Art(path, 32, 32), nullptr);
    EXPECT_EQ(renderer->Art(path, 32, 32), nullptr);
    // The failure is remembered by path and not by size, so asking for another size adds no second
    // line.
    EXPECT_EQ(renderer->Art(path, 64, 64), nullptr);
    EXPECT_EQ(log.size(), 1u);
  }

  eng::Engine engine;
  engine.CreateObject("Camera")->AddComponent<eng::Camera>()->orthographicSize = 4.5f;
  engine.CreateObject("Unit")->AddComponent<eng::SpriteRenderer>()->sprite.path = "absent.svg";
  eng::RenderSystem(*renderer).Draw(engine);
  std::string file = content.File("shot.png");
  ASSERT_TRUE(renderer->Screenshot(file));
  // The sprite sits at the world origin, which is the output's centre pixel. The comparison is
  // exact, without the tolerance used for resampled art.
  EXPECT_EQ(Png(file).at(80, 45), kMagenta);
}

}  // namespace
