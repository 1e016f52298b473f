#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/SoftRenderer.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using eng::Color;
using eng::Renderer;
using eng::SoftRenderer;
using eng::Vec2;
using rendertest::Png;
using rendertest::Rgba;
using rendertest::TempContent;

// Left half red, right half half-transparent blue: filtering and blending both show.
constexpr const char* kHalves =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
    "<rect width=\"16\" height=\"32\" fill=\"#ff0000\"/>"
    "<rect x=\"16\" width=\"16\" height=\"32\" fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>";

using Scene = std::function<void(Renderer&)>;

// Draws one frame of the scene and returns its screenshot.
std::string Shoot(const TempContent& content, SoftRenderer& r, const Scene& scene,
                  const std::string& name) {
  r.BeginFrame(Color::Rgb(20, 30, 40));
  scene(r);
  r.EndFrame();
  std::string path = content.File(name + ".png");
  EXPECT_TRUE(r.Screenshot(path));
  return path;
}

// How many pixels differ between two pictures of the same size.
int Differences(const Png& a, const Png& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.at(x, y) == b.at(x, y) ? 0 : 1;
  return n;
}

// A polygon around (cx, cy) as triangles: a fan from its first corner, a fan from its
// middle, or a zig-zag strip across it; each covers the same outline.
enum class Cut { cornerFan, middleFan, strip };
void Polygon(Renderer& r, Cut cut, float cx, float cy, float radius, int corners, Color color) {
  std::vector<Renderer::Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i < corners; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * float(i) / float(corners) + 0.3f;
    v.push_back({{cx + radius * std::cos(t), cy + radius * std::sin(t)}, color, {}});
  }
  if (cut == Cut::cornerFan) {
    for (int i = 1; i + 1 < corners; ++i) idx.insert(idx.end(), {0, i, i + 1});
  } else if (cut == Cut::middleFan) {
    v.push_back({{cx, cy}, color, {}});
    for (int i = 0; i < corners; ++i) idx.insert(idx.end(), {corners, i, (i + 1) % corners});
  } else {
    // 0, 1, n-1, 2, n-2, ... taken three at a time.
    std::vector<int> order{0};
    for (int lo = 1, hi = corners - 1; lo <= hi; ++lo, --hi) {
      order.push_back(lo);
      if (lo != hi) order.push_back(hi);
    }
    for (size_t i = 0; i + 2 < order.size(); ++i)
      idx.insert(idx.end(), {order[i], order[i + 1], order[i + 2]});
  }
  r.SubmitGeometry(nullptr, v, idx, {});
}

class SoftRendering : public ::testing::Test {
 protected:
  TempContent content;
};

// Every kind of item, overlapping band edges, at a size no band count divides evenly.
TEST_F(SoftRendering, ThePictureIsTheSameWhateverTheThreadCount) {
  content.Write("halves.svg", kHalves);
  const Scene scene = [](Renderer& r) {
    for (int i = 0; i < 40; ++i) {
      Renderer::Quad q;
      q.texture = r.Art("halves.svg", 20 + i, 20 + i);
      q.center = {float(17 + i * 7) + 0.3f, float(20 + (i * 37) % 140) + 0.6f};
      q.size = {float(15 + i), float(31 + i % 9)};
      q.angle = i % 3 == 0 ? 0.f : float(i * 23);
      q.tint = i % 4 == 0 ? Color::Rgb(255, 200, 100, 160) : Color::White();
      q.flipX = i % 5 == 0;
      r.Submit(q);
    }
    Renderer::Quad text;
    text.texture = r.Text("Band edges", {20, true});
    text.center = {150, 96};
    text.size = r.TextureSize(text.texture);
    r.Submit(text);
    Polygon(r, Cut::strip, 200, 90, 70, 24, Color::Rgb(90, 200, 90, 140));
    std::vector<Renderer::Vertex> gradient{{{10, 150}, Color::Rgb(255, 0, 0), {}},
                                           {{290, 120}, Color::Rgb(0, 0, 255, 60), {}},
                                           {{150, 170}, Color::Rgb(0, 255, 0, 200), {}}};
    r.SubmitGeometry(nullptr, gradient, {0, 1, 2}, {1, 0, 0});
  };
  SoftRenderer one(true, 301, 173, "test", 1);
  const Png reference(Shoot(content, one, scene, "one"));
  ASSERT_TRUE(reference.ok());
  for (int threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    SoftRenderer many(true, 301, 173, "test", threads);
    const Png shot(Shoot(content, many, scene, "many" + std::to_string(threads)));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(Differences(reference, shot), 0);
  }
}

// A half-transparent polygon shows any pixel drawn twice (brighter) or left out (the
// background) where its triangles meet; every cut of it must give the same picture.
TEST_F(SoftRendering, TrianglesSharingEdgesCoverEachPixelOnce) {
  const Color half = Color::Rgb(255, 255, 255, 128);
  auto picture = [&](Cut cut, const char* name) {
    SoftRenderer r(true, 160, 120, "test", 1);
    return Png(Shoot(
        content, r,
        [&](Renderer& rr) {
          Polygon(rr, cut, 80.4f, 60.3f, 55.7f, 40, half);
          Polygon(rr, cut, 20.5f, 20.5f, 9.f, 7, half);
        },
        name));
  };
  const Png corner = picture(Cut::cornerFan, "corner"), middle = picture(Cut::middleFan, "mid"),
            strip = picture(Cut::strip, "strip");
  ASSERT_TRUE(corner.ok() && middle.ok() && strip.ok());
  EXPECT_EQ(Differences(corner, middle), 0);
  EXPECT_EQ(Differences(corner, strip), 0);
  // Inside, one blend of the colour over the background: nothing doubled, nothing missing.
  const Rgba once{138, 143, 148, 255};
  for (int y = 20; y < 100; ++y)
    for (int x = 50; x < 110; ++x) ASSERT_EQ(corner.at(x, y), once) << x << "," << y;
}

// Premultiplied blending: the tint's colour and alpha multiply the texture's, then the
// result goes over the background.
TEST_F(SoftRendering, TintAndAlphaBlendOverTheBackground) {
  content.Write("halves.svg", kHalves);
  struct Case {
    const char* what;
    bool textured;
    Color tint;
    int x;  // where to look: 24 the red half, 40 the blue one
    Rgba expected;
  } cases[] = {
      {"opaque solid", false, Color::Rgb(200, 100, 50), 24, {200, 100, 50, 255}},
      {"half-transparent solid", false, Color::Rgb(255, 0, 0, 128), 24, {138, 15, 20, 255}},
      {"opaque texel, white tint", true, Color::White(), 24, {255, 0, 0, 255}},
      {"half-transparent texel", true, Color::White(), 40, {10, 15, 148, 255}},
      {"opaque texel, tinted", true, Color::Rgb(128, 255, 255, 128), 24, {74, 15, 20, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoftRenderer r(true, 64, 32, "test", 1);
    const Png shot(Shoot(
        content, r,
        [&](Renderer& rr) {
          Renderer::Quad q;
          q.texture = c.textured ? rr.Art("halves.svg", 32, 32) : nullptr;
          q.center = {32, 16};
          q.size = {32, 32};
          q.tint = c.tint;
          rr.Submit(q);
        },
        c.what));
    ASSERT_TRUE(shot.ok());
    const Rgba got = shot.at(c.x, 16);
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_NEAR(got.g, c.expected.g, 1);
    EXPECT_NEAR(got.b, c.expected.b, 1);
    EXPECT_EQ(got.a, 255);
  }
}

}  // namespace
