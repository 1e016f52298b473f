/*
 * Builds small scenes in an engine, draws one frame through the render system and compares single
 * pixels of the saved screenshot with expected colours. The fixture sets up a headless renderer
 * and a camera with a black background, so a black pixel means that nothing was drawn there. Tests
 * add boxes or lines, call Shoot() and must check ok() on the picture before reading pixels. The
 * last test draws the same scene in a window and headless, and expects identical pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using rendertest::Png;
using rendertest::Rgba;
using rendertest::TempContent;

using rendertest::kBlack;
using rendertest::kBlue;
using rendertest::kRed;
using rendertest::kWhite;

// 160 x 90 output, 10 pixels per world unit, world origin at pixel (80, 45).
class RenderFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = eng::Renderer::Create(true, 160, 90, "test");
    ASSERT_NE(renderer, nullptr);
    auto* cam = engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = Color::Black();
  }

  // The box stays at the world origin unless the caller moves it, so the default 2 x 2 size covers
  // pixels 70 to 90 across and 35 to 55 down, around the probe point (80, 45).
  GameObject* Box(Color color, int layer, int order, Vec2 size = {2, 2}) {
    GameObject* obj = engine.CreateObject("Box");
    auto* sprite = obj->AddComponent<eng::SpriteRenderer>();
    sprite->color = color;
    sprite->size = size;
    sprite->sortingLayer = layer;
    sprite->sortingOrder = order;
    return obj;
  }

  // A failed screenshot is recorded but does not stop the test, so callers still have to check
  // ok(). Each call overwrites the same shot.png.
  Png Shoot(eng::Renderer& r) {
    eng::RenderSystem(r).Draw(engine);
    std::string path = content.File("shot.png");
    EXPECT_TRUE(r.Screenshot(path));
    return Png(path);
  }

  // Members are destroyed in reverse order: the renderer goes first, then the engine, and the
  // content folder is removed last.
  TempContent content;
  eng::Engine engine;
  std::unique_ptr<eng::Renderer> renderer;
};

// Both boxes cover the centre pixel, so its colour tells which was drawn last. With layer 1, order
// 0 against layer 0, order 9, red wins because the layer is compared first. With equal keys the
// blue box, created second, ends on top.
TEST_F(RenderFrame, SortKeyDecidesWhichQuadIsOnTop) {
  struct Case {
    const char* what;
    int firstLayer, firstOrder, secondLayer, secondOrder;
    Rgba top;  // the first object is red, the second blue
  } cases[] = {
      {"higher order wins", 0, 1, 0, 0, kRed},
      {"layer beats order", 1, 0, 0, 9, kRed},
      {"lower layer under a higher one", -1, 5, 0, 0, kBlue},
      {"equal keys keep tree order", 2, 3, 2, 3, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = Box(Color::Rgb(255, 0, 0), c.firstLayer, c.firstOrder);
    GameObject* b = Box(Color::Rgb(0, 0, 255), c.secondLayer, c.secondOrder);
    Png shot = Shoot(*renderer);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at(80, 45), c.top);
    engine.Destroy(a);
    engine.Destroy(b);
    // Step the engine after destroying the boxes, so that the next case's picture holds only its
    // own pair.
    engine.Step();
  }
}

// Covers three ways to be hidden: the object itself is inactive, its parent is inactive, or only
// the sprite component is disabled. Each box has its own colour, so a wrong pixel shows which one
// got through.
TEST_F(RenderFrame, SkipsInactiveObjectsAndDisabledDrawables) {
  GameObject* hidden = Box(Color::Rgb(255, 0, 0), 0, 0);
  hidden->SetActive(false);
  GameObject* parent = engine.CreateObject("Parent");
  parent->SetActive(false);
  Box(Color::Rgb(0, 0, 255), 0, 0)->SetParent(parent);
  Box(Color::White(), 0, 0)->GetComponent<eng::SpriteRenderer>()->enabled(false);
  Png shot = Shoot(*renderer);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.at(80, 45), kBlack);
}

// One unit of dash is 10 pixels, so dashes cover x 10 to 20, 30 to 40, 50 to 60 and start again at
// 70. The corner at x 75 uses half of that last dash; the rest runs down from y 45 to 50, the gap
// to 60 and the next dash to 70. Hence y 52 is dark and y 62 lit.
TEST_F(RenderFrame, LinesAreSolidOrDashedAlongTheirLength) {
  struct Case {
    const char* what;
    float dash, gap;
    int x, y;
    bool lit;
  } cases[] = {
      {"solid, middle", 0, 0, 55, 45, true},
      {"dashed, first dash", 1, 1, 15, 45, true},
      {"dashed, first gap", 1, 1, 25, 45, false},
      {"dashed, second dash", 1, 1, 35, 45, true},
      // 65 px before the corner: 5 px of dash are left over for the way down.
      {"pattern runs on past the corner: gap", 1, 1, 75, 52, false},
      {"pattern runs on past the corner: dash", 1, 1, 75, 62, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* obj = engine.CreateObject("Lane");
    auto* line = obj->AddComponent<eng::LineRenderer>();
    line->points = {{-7, 0}, {-0.5f, 0}, {-0.5f, -3}};  // pixel x 10 to 75, then down
    line->width = 0.6f;
    line->dashLength = c.dash;
    line->gapLength = c.gap;
    Png shot = Shoot(*renderer);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at(c.x, c.y), c.lit ? kWhite : kBlack);
    engine.Destroy(obj);
    engine.Step();
  }
}

// With a width of 10 pixels the level leg covers y 40 to 50 but ends at x 80, and the upright leg
// covers x 75 to 85 but ends at y 45. Pixel (83, 47) lies in neither, so it is white only if the
// join is filled.
TEST_F(RenderFrame, SolidLineCornersAreClosed) {
  auto* line = engine.CreateObject("Road")->AddComponent<eng::LineRenderer>();
  line->points = {{-3, 0}, {0, 0}, {0, 3}};
  line->width = 1;
  Png shot = Shoot(*renderer);
  ASSERT_TRUE(shot.ok());
  // The outer corner of the bend, beyond both segments' ends.
  EXPECT_EQ(shot.at(83, 47), kWhite);
  EXPECT_EQ(shot.at(60, 45), kWhite);
  EXPECT_EQ(shot.at(80, 25), kWhite);
}

TEST_F(RenderFrame, WindowScreenshotMatchesHeadless) {
  Box(Color::Rgb(255, 0, 0), 0, 0, {3, 1})->transform.localEulerAngles({0, 0, 30});
  // Half-transparent and on a higher layer, this box overlaps the rotated one, so the comparison
  // covers blending as well as rotated edges and dashes.
  Box(Color::Rgb(0, 200, 0, 128), 1, 0)->transform.localPosition({1, 1});
  auto* line = engine.CreateObject("Lane")->AddComponent<eng::LineRenderer>();
  line->points = {{-6, -3}, {6, 3}};
  line->dashLength = line->gapLength = 0.5f;

  auto window = eng::Renderer::Create(false, 160, 90, "test");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->width(), 160);
  Png a = Shoot(*window);
  window.reset();
  // This overwrites the window's shot.png, which does no harm because the first picture was
  // decoded into memory when it was built.
  Png b = Shoot(*renderer);
  ASSERT_TRUE(a.ok() && b.ok());
  // The sizes must agree before the loop, since at() does not check its coordinates.
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += !(a.at(x, y) == b.at(x, y));
  EXPECT_EQ(differing, 0);
}

}  // namespace
