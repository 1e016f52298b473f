/*
 * UI components are laid out on a 1920 x 1080 screen and drawn into a fake renderer that keeps
 * what it is given, so tests can compare quads, geometry and text with hand-computed numbers.
 * Fixture helpers place widgets by output pixel, and DrawAll walks the object tree and lets each
 * enabled drawable submit to the fake. Recorded submissions pile up across draws, so a test that
 * draws more than once clears them in between. The fake's simple glyph sizes make text widths
 * predictable. The last test needs no fixture and calls the quad clipping directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIText.h"
#include "tests/engine/support/ExpectRect.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Rect;
using eng::Renderer;
using eng::UIImage;
using eng::UIText;
using eng::Vec2;
using enginetest::ExpectRect;

// Records submissions. Glyphs are half as wide as the pixel size and as tall.
class FakeRenderer : public Renderer {
 public:
  // Blank lines in the middle are kept, so "ab\n\ncd" gives three lines. Empty text gives none,
  // and a newline at the very end adds no extra line.
  static std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Vertices and indices are copied, so a record stays valid after the component rebuilds or drops
  // its own buffers.
  struct Geometry {
    const eng::Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    eng::SortKey key;
    // Sums half the absolute cross product of each triangle, so winding does not matter.
    // Overlapping triangles count twice, which lets a test notice geometry that covers itself.
    float Area() const {
      float a = 0;
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p = vertices[indices[i]].pos, q = vertices[indices[i + 1]].pos,
             r = vertices[indices[i + 2]].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
      }
      return a;
    }
  };
  std::vector<Quad> quads;
  std::vector<Geometry> geometry;
  // The raster sizes asked for, in call order, which can differ from the size of the quad drawn.
  std::vector<Vec2> artSizes;
  std::deque<std::string> texts;  // a text texture is its index here

  int width() const override { return eng::Screen::width(); }
  int height() const override { return eng::Screen::height(); }
  // All art shares one non-null handle. Tests look at the requested size, not at the texture.
  const eng::Texture* Art(std::string_view, int w, int h) override {
    artSizes.push_back({float(w), float(h)});
    return reinterpret_cast<const eng::Texture*>(&artToken_);
  }
  Vec2 ArtSize(std::string_view) override { return {}; }
  // The handle returned is the address of the measured size kept in sizes_. That member is a deque
  // because its push_back leaves references to earlier elements valid, so older handles still work
  // after more text is made.
  const eng::Texture* Text(std::string_view text, const eng::TextStyle& style) override {
    texts.emplace_back(text);
    sizes_.push_back(MeasureText(text, style));
    return reinterpret_cast<const eng::Texture*>(&sizes_.back());
  }
  // Undoes the cast made in Text, whose handles point at a stored Vec2.
  Vec2 TextureSize(const eng::Texture* t) const override {
    return *reinterpret_cast<const Vec2*>(t);
  }
  // The widest line sets the width and the line count sets the height. At pixel size 40,
  // "abcdefgh" measures 8 * 40 * 0.5 = 160 by 40.
  Vec2 MeasureText(std::string_view text, const eng::TextStyle& style) override {
    size_t widest = 0, lines = 0;
    for (const std::string& line : Lines(text)) {
      widest = std::max(widest, line.size());
      ++lines;
    }
    return {widest * style.pixelSize * 0.5f, float(lines * style.pixelSize)};
  }
  // Greedy wrapping: words join the line until the next one would pass maxWidth. At pixel size 40
  // and width 200, "aaaa bbbb" is 180 and stays, while adding " cccc" makes 280 and breaks the
  // line.
  std::vector<std::string> WrapText(std::string_view text, const eng::TextStyle& style,
                                    float maxWidth) override {
    std::vector<std::string> out;
    for (const std::string& para : Lines(text)) {
      std::string line;
      std::istringstream words(para);
      for (std::string w; words >> w;) {
        std::string wider = line.empty() ? w : line + " " + w;
        // The check for an empty line lets a word wider than maxWidth stand on a line of its own,
        // with no blank line pushed before it.
        if (!line.empty() && MeasureText(wider, style).x > maxWidth) {
          out.push_back(line);
          line = w;
        } else {
          line = wider;
        }
      }
      // Runs for a paragraph without words too, so blank lines survive wrapping.
      out.push_back(line);
    }
    return out;
  }
  CacheStats cacheStats() const override { return {}; }
  FrameStats frameStats() const override { return {}; }
  void Submit(const Quad& q) override { quads.push_back(q); }
  void SubmitGeometry(const eng::Texture* t, const std::vector<Vertex>& v,
                      const std::vector<int>& i, eng::SortKey key) override {
    geometry.push_back({t, v, i, key});
  }
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  bool Screenshot(const std::string&) override { return false; }

 private:
  int artToken_ = 0;
  std::deque<Vec2> sizes_;
};

// Quads carry a centre and a size, while the expected values are written as top-left corner and
// size.
Rect QuadRect(const Renderer::Quad& q) {
  return {q.center.x - q.size.x / 2, q.center.y - q.size.y / 2, q.size.x, q.size.y};
}

// At 1920 x 1080 canvas units are output pixels, with y flipped.
class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override { eng::Screen::SetSize(1920, 1080); }

  // A widget centred on an output pixel, whatever its parent.
  GameObject* Widget(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
    // The parent must already have a RectTransform, because its laid-out rect is read below.
    GameObject* g = engine.CreateObject(name, parent);
    auto* rt = g->AddComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    Rect p = parent->GetComponent<eng::RectTransform>()->rect();
    // Anchored to the parent's lower-left corner, so that corner is subtracted after y is flipped.
    // For a parent at x 760..1160 and y 340..740 in output pixels the corner is (760, 340) in
    // canvas units, and a centre of (1160, 540) becomes the offset (400, 200).
    rt->anchoredPosition = {center.x - p.x, 1080 - center.y - p.y};
    rt->sizeDelta = size;
    return g;
  }
  UIImage* Image(GameObject* parent, Vec2 center, Vec2 size, const char* sprite = "") {
    auto* image = Widget("image", parent, center, size)->AddComponent<UIImage>();
    image->sprite.path = sprite;
    return image;
  }
  UIText* Text(GameObject* parent, Vec2 center, Vec2 size, std::string text) {
    auto* t = Widget("text", parent, center, size)->AddComponent<UIText>();
    t->text = std::move(text);
    return t;
  }
  // The render walk: every enabled drawable of the active tree, in tree order.
  void DrawAll() {
    eng::DrawContext ctx{renderer, nullptr};
    // The lambda receives itself as self because a lambda cannot name itself in order to recurse.
    auto walk = [&](auto& self, GameObject* g) -> void {
      // Returning here skips the whole subtree, not just this object.
      if (!g->activeInHierarchy()) return;
      // An object's own components draw before its children, so children end up on top.
      for (size_t i = 0; i < g->componentCount(); ++i)
        if (auto* d = dynamic_cast<eng::Drawable*>(g->component(i)); d && d->enabled())
          d->Draw(ctx);
      for (size_t i = 0; i < g->childCount(); ++i) self(self, g->child(i));
    };
    for (size_t i = 0; i < engine.rootCount(); ++i) walk(walk, engine.root(i));
  }

  eng::Engine engine;
  FakeRenderer renderer;
  // Built by a member initialiser, which runs in declaration order: engine has to stay declared
  // above it. It also runs before SetUp sets the screen size.
  GameObject* canvas = [this] {
    GameObject* g = engine.CreateObject("Canvas");
    g->AddComponent<eng::Canvas>();
    g->AddComponent<eng::RectTransform>();
    return g;
  }();
};

// One fill direction with the part of the quad and the part of the texture that should remain at
// half fill.
struct FillCase {
  const char* name;
  UIImage::FillMethod method;
  UIImage::FillOrigin origin;
  Rect quad;  // output pixels
  Rect uv;
};

class UiFill : public UiDraw, public ::testing::WithParamInterface<FillCase> {};

// The quad and its texture coordinates must shrink together. If only the quad shrank, the picture
// would be squeezed instead of cut off.
TEST_P(UiFill, HalfFillShowsHalfTheQuadAndHalfItsUv) {
  const FillCase& c = GetParam();
  UIImage* bar = Image(canvas, {960, 540}, {400, 200}, "ui/bar.svg");  // 760..1160 x 440..640
  bar->fillMethod = c.method;
  bar->fillOrigin = c.origin;
  bar->fillAmount = 0.5f;
  DrawAll();
  ASSERT_EQ(renderer.quads.size(), 1u);
  ExpectRect(QuadRect(renderer.quads[0]), c.quad);
  ExpectRect(renderer.quads[0].uv, c.uv);
  EXPECT_EQ(renderer.artSizes.back(), Vec2(400, 200)) << "art is rasterised at the full size";
}

using M = UIImage::FillMethod;
using O = UIImage::FillOrigin;
// Output y grows downwards and v is 0 at the top. Filling from the bottom therefore keeps y
// 540..640 with v from 0.5 to 1, and filling from the top keeps y 440..540 with v from 0 to 0.5.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiFill,
    ::testing::Values(
        FillCase{"fromLeft", M::horizontal, O::start, {760, 440, 200, 200}, {0, 0, 0.5f, 1}},
        FillCase{"fromRight", M::horizontal, O::end, {960, 440, 200, 200}, {0.5f, 0, 0.5f, 1}},
        FillCase{"fromBottom", M::vertical, O::start, {760, 540, 400, 100}, {0, 0.5f, 1, 0.5f}},
        FillCase{"fromTop", M::vertical, O::end, {760, 440, 400, 100}, {0, 0, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The spinner has no drawable of its own, so the single quad is the image, and its angle is the
// sum 30 + 15.
TEST_F(UiDraw, APictureTurnsWithItsObjectAndItsParents) {
  GameObject* spinner = Widget("spinner", canvas, {960, 540}, {400, 400});
  UIImage* rays = Image(spinner, {960, 540}, {400, 400}, "ui/rays.svg");
  spinner->transform.localEulerAngles({0, 0, 30});
  rays->transform().localEulerAngles({0, 0, 15});
  DrawAll();
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_NEAR(renderer.quads[0].angle, 45, 1e-3);
}

TEST_F(UiDraw, RadialFillSweepsClockwiseFromTheTop) {
  UIImage* dial = Image(canvas, {960, 540}, {400, 200});
  dial->fillMethod = UIImage::FillMethod::radial360;
  // The first three fills have exact binary values and are compared with == below. The last, 0.9,
  // goes through only the general bound and the texture check.
  for (float fill : {0.125f, 0.25f, 0.625f, 0.9f}) {
    // DrawAll appends, so without this the count of one would fail on the second fill.
    renderer.geometry.clear();
    dial->fillAmount = fill;
    DrawAll();
    ASSERT_EQ(renderer.geometry.size(), 1u);
    const auto& g = renderer.geometry[0];
    // Sweeping by angle, the area matches the fill only at the corners' angles on a
    // non-square rectangle; quarters always hold a quarter.
    if (fill == 0.25f) {
      EXPECT_NEAR(g.Area(), 400 * 200 * 0.25f, 1);
    }
    if (fill == 0.125f) {
      // An eighth is 45 degrees clockwise from the top, so all vertices must lie in the upper
      // right quarter, give or take rounding.
      for (auto& v : g.vertices) EXPECT_TRUE(v.pos.x >= 959.99f && v.pos.y <= 540.01f);
    }
    if (fill == 0.625f) {
      // 0.625 is 225 degrees: the right half, 40000, plus 45 degrees beyond the bottom. That last
      // ray meets the bottom edge 100 px left of the centre, 100 px below it, and adds a triangle
      // of 5000.
      EXPECT_NEAR(g.Area(), 400 * 200 * 0.5f + 100 * 100 / 2.f, 1);
    }
    // Area may run ahead of the fill inside a quarter, so the bound leaves an eighth of the
    // rectangle, 10000, as slack.
    EXPECT_LT(g.Area(), 400 * 200 * fill + 400 * 200 * 0.125f);
    for (auto& v : g.vertices) {
      // Texture coordinates follow the position within the full rectangle, whose top-left corner
      // is (760, 440), so the sweep uncovers the picture without stretching it.
      EXPECT_NEAR(v.uv.x, (v.pos.x - 760) / 400, 1e-4f);
      EXPECT_NEAR(v.uv.y, (v.pos.y - 440) / 200, 1e-4f);
    }
  }
}

TEST_F(UiDraw, RoundedPanelWithOutlineCoversItsRectMinusTheCorners) {
  UIImage* panel = Image(canvas, {960, 540}, {400, 200});
  panel->cornerRadius = 20;
  panel->outlineWidth = 4;
  panel->outlineColor = Color{0, 0, 0, 1};
  panel->color = Color{0.2f, 0.4f, 0.6f, 0.5f};
  DrawAll();
  ASSERT_EQ(renderer.geometry.size(), 2u) << "body, then outline on top";
  EXPECT_EQ(renderer.geometry[0].vertices[0].color, panel->color);
  EXPECT_EQ(renderer.geometry[1].vertices[0].color, panel->outlineColor);
  float area = renderer.geometry[0].Area() + renderer.geometry[1].Area();
  // Each rounded corner loses a square minus a quarter circle, together (4 - pi) * r * r, about
  // 343 for radius 20. The sum of both parts equals the whole shape only if the body does not run
  // underneath the outline. The tolerance of 10 allows for arcs made of straight segments.
  EXPECT_NEAR(area, 400 * 200 - (4 - 3.14159f) * 20 * 20, 10);
  float outer = 400 * 200 - (4 - 3.14159f) * 20 * 20;
  // The outline lies inside the rect: 4 px off each side gives 392 x 192, and the corner radius
  // drops from 20 to 16. The ring comes to about 4612.
  float inner = 392 * 192 - (4 - 3.14159f) * 16 * 16;
  EXPECT_NEAR(renderer.geometry[1].Area(), outer - inner, 10);
}

TEST_F(UiDraw, PanelGeometryIsRebuiltOnlyWhenItsShapeChanges) {
  UIImage* panel = Image(canvas, {960, 540}, {400, 200});
  panel->cornerRadius = 20;
  panel->outlineWidth = 4;
  // The first frame may build and the second must reuse, so one change should cost one build over
  // the two. Returns a copy of the second frame's geometry, the one that came from the cache.
  auto drawTwice = [&] {
    for (int frame = 0; frame < 2; ++frame) {
      renderer.geometry.clear();
      DrawAll();
    }
    return renderer.geometry;
  };
  drawTwice();
  EXPECT_EQ(panel->panelBuilds(), 1);

  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};

  // Each entry changes one input of the cached shape. The changes are not undone, so every case
  // starts from the state the earlier ones left.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"moved", [&] { panel->rectTransform()->anchoredPosition.x += 10; }},
      {"resized", [&] { panel->rectTransform()->sizeDelta.x = 300; }},
      {"radius", [&] { panel->cornerRadius = 8; }},
      {"outline width", [&] { panel->outlineWidth = 2; }},
      {"outline colour", [&] { panel->outlineColor = red; }},
      {"colour", [&] { panel->color = green; }},
      {"button tint", [&] { panel->tint = grey; }},
      {"fill", [&] { panel->fillAmount = 0.5f; }},
      {"clipped by a scroll view", [&] { canvas->AddComponent<eng::ScrollView>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int builds = panel->panelBuilds();
    c.change();
    auto kept = drawTwice();
    EXPECT_EQ(panel->panelBuilds(), builds + 1);

    // What the cache hands out matches a twin panel built from scratch.
    Rect r = panel->rectTransform()->screenRect();
    // Created after the panel under the same canvas, so it draws later and passes through the same
    // clip. It copies every property the cases change.
    UIImage* twin = Image(canvas, r.center(), {r.w, r.h});
    twin->cornerRadius = panel->cornerRadius;
    twin->outlineWidth = panel->outlineWidth;
    twin->outlineColor = panel->outlineColor;
    twin->color = panel->color;
    twin->tint = panel->tint;
    twin->fillAmount = panel->fillAmount;
    renderer.geometry.clear();
    DrawAll();
    // Hidden again so that the next case records the panel alone.
    twin->gameObject().SetActive(false);
    ASSERT_EQ(renderer.geometry.size(), 2 * kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      const auto& got = kept[i];
      // The panel's own geometry comes first in the list, so the twin's starts at kept.size().
      const auto& want = renderer.geometry[kept.size() + i];
      ASSERT_EQ(got.vertices.size(), want.vertices.size());
      EXPECT_EQ(got.indices, want.indices);
      for (size_t v = 0; v < got.vertices.size(); ++v) {
        // Positions get a small tolerance because the twin's rect is worked out again from a
        // centre and a size. Indices and colours must match exactly.
        EXPECT_NEAR(got.vertices[v].pos.x, want.vertices[v].pos.x, 1e-3f);
        EXPECT_NEAR(got.vertices[v].pos.y, want.vertices[v].pos.y, 1e-3f);
        EXPECT_EQ(got.vertices[v].color, want.vertices[v].color);
      }
    }
  }
}

TEST_F(UiDraw, ScrollViewportClipsWhatItHolds) {
  GameObject* view = Widget("view", canvas, {960, 540}, {400, 400});  // 760..1160 x 340..740
  view->AddComponent<eng::ScrollView>();
  Image(view, {1160, 540}, {200, 100}, "ui/card.svg");             // right half outside
  Image(view, {1500, 540}, {100, 100});                            // wholly outside
  UIText* label = Text(view, {760, 540}, {200, 100}, "abcdefgh");  // 160 px wide, centred
  label->fontSize = 40;
  DrawAll();

  // The image wholly outside submits nothing, leaving the card and the label.
  ASSERT_EQ(renderer.quads.size(), 2u);
  // The card spans x 1060..1260 and the view ends at 1160, so 100 of its 200 px remain, with the
  // left half of the texture.
  ExpectRect(QuadRect(renderer.quads[0]), {1060, 490, 100, 100});
  ExpectRect(renderer.quads[0].uv, {0, 0, 0.5f, 1});
  // The text spans x 680..840 and the view begins at 760, so the right 80 px remain, with u from
  // 0.5 to 1.
  ExpectRect(QuadRect(renderer.quads[1]), {760, 520, 80, 40});
  ExpectRect(renderer.quads[1].uv, {0.5f, 0, 0.5f, 1});
}

TEST_F(UiDraw, CanvasOrderSetsThePassAndTreeOrderTheDrawOrder) {
  canvas->GetComponent<eng::Canvas>()->sortingOrder = 5;
  UIImage* back = Image(canvas, {100, 100}, {10, 10});
  UIImage* front = Image(canvas, {100, 100}, {10, 10});
  back->color = Color{1, 0, 0, 0.5f};
  back->tint = Color{0.5f, 1, 1, 1};
  DrawAll();
  ASSERT_EQ(renderer.quads.size(), 2u);
  // The pass is 1000 plus the sorting order, here 5. Both images share it, so only the order of
  // submission puts front above back.
  EXPECT_EQ(renderer.quads[0].key.pass, 1005);
  // Colour and tint multiply channel by channel: 1 * 0.5 for red, and 0.5 * 1 for alpha.
  EXPECT_EQ(renderer.quads[0].tint, (Color{0.5f, 0, 0, 0.5f}));
  EXPECT_EQ(renderer.quads[1].tint, front->color);
  EXPECT_EQ(renderer.quads[0].key.pass, renderer.quads[1].key.pass);

  // A canvas nested for its own order is still laid out by its parent.
  GameObject* nested = Widget("nested", canvas, {500, 500}, {100, 100});
  nested->AddComponent<eng::Canvas>()->sortingOrder = 7;
  Image(nested, {500, 500}, {20, 20});
  renderer.quads.clear();
  DrawAll();
  ASSERT_EQ(renderer.quads.size(), 3u);
  // The nested canvas uses its own order, 7, not a sum with the outer 5.
  EXPECT_EQ(renderer.quads[2].key.pass, 1007);
  ExpectRect(QuadRect(renderer.quads[2]), {490, 490, 20, 20});

  GameObject* loose = engine.CreateObject("notOnACanvas");
  loose->AddComponent<eng::RectTransform>();
  loose->AddComponent<UIImage>();
  renderer.quads.clear();
  front->gameObject().SetActive(false);
  DrawAll();
  // The two quads are back and the nested image. front is hidden, and an image with no canvas
  // above it is not drawn.
  EXPECT_EQ(renderer.quads.size(), 2u);
}

struct TextCase {
  const char* name;
  std::string text;
  UIText::HAlign h;
  UIText::VAlign v;
  bool bestFit;
  // The string handed to the renderer, with the chosen line breaks as newlines.
  std::string drawn;
  Rect quad;  // the rect is 200 x 100 at 760..960 x 440..540; font 40
};

class UiTextLayout : public UiDraw, public ::testing::WithParamInterface<TextCase> {};

// Checks the breaks through the text that was rasterised and the alignment through the quad, which
// is as large as the text and not as large as the rect.
TEST_P(UiTextLayout, WrapsAlignsAndFits) {
  const TextCase& c = GetParam();
  UIText* t = Text(canvas, {860, 490}, {200, 100}, c.text);
  t->fontSize = 40;
  t->alignment = c.h;
  t->verticalAlignment = c.v;
  t->bestFit = c.bestFit;
  DrawAll();
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_EQ(renderer.texts.back(), c.drawn);
  ExpectRect(QuadRect(renderer.quads[0]), c.quad);
}

using H = UIText::HAlign;
using V = UIText::VAlign;
INSTANTIATE_TEST_SUITE_P(Cases, UiTextLayout,
                         ::testing::Values(TextCase{"wrapsTopLeft",
                                                    "aaaa bbbb cccc",
                                                    H::left,
                                                    V::top,
                                                    false,
                                                    "aaaa bbbb\ncccc",
                                                    {760, 440, 180, 80}},
                                           TextCase{"rightBottom",
                                                    "aaaa bbbb cccc",
                                                    H::right,
                                                    V::bottom,
                                                    false,
                                                    "aaaa bbbb\ncccc",
                                                    {780, 460, 180, 80}},
                                           // Wrapped at the width the last line holds
                                           // one word; evened, the lines are no more,
                                           // and the second paragraph was even enough.
                                           TextCase{"wrappedLinesEvenedParagraphByParagraph",
                                                    "aaaa bb cc dd\nee ff gg hh ii",
                                                    H::left,
                                                    V::top,
                                                    false,
                                                    "aaaa bb\ncc dd\nee ff gg\nhh ii",
                                                    {760, 440, 160, 160}},
                                           // A last line half the widest stays, though
                                           // a narrower break exists.
                                           TextCase{"evenEnoughBreakStays",
                                                    "aaa b cc dddd",
                                                    H::left,
                                                    V::top,
                                                    false,
                                                    "aaa b cc\ndddd",
                                                    {760, 440, 160, 80}},
                                           TextCase{"lineBreaksCentred",
                                                    "ab\n\ncd",
                                                    H::center,
                                                    V::middle,
                                                    false,
                                                    "ab\n\ncd",
                                                    {840, 430, 40, 120}},
                                           TextCase{"longWordOverflows",
                                                    "abcdefghijkl",
                                                    H::center,
                                                    V::middle,
                                                    false,
                                                    "abcdefghijkl",
                                                    {740, 470, 240, 40}},
                                           TextCase{"bestFitShrinksToTheWidth",
                                                    "abcdefghijkl",
                                                    H::center,
                                                    V::middle,
                                                    true,
                                                    "abcdefghijkl",
                                                    // 473.5 snapped to a whole pixel
                                                    {761, 474, 198, 33}},
                                           TextCase{"bestFitShrinksToTheHeight",
                                                    "aaaa bbbb cccc dddd eeee",
                                                    H::center,
                                                    V::middle,
                                                    true,
                                                    "aaaa bbbb\ncccc dddd\neeee",
                                                    {786, 441, 148.5f, 99}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clipped picture wholly inside its clip keeps texture coordinates within [0, 1]: the
// renderer refuses a draw call with any coordinate outside, and with it every picture
// batched beside it (icons in scrolled lists vanished at some output sizes).
TEST(UiClipQuad, TextureCoordinatesStayInsideTheTexture) {
  for (float size : {48.533386f, 72.8f, 101.33334f, 33.3f}) {
    for (float x : {1033.333374f, 86.66667f, 511.1f}) {
      // All the sizes and centres keep the quad inside the 1280 x 720 clip; the largest at the
      // leftmost centre still starts near x = 36. Nothing is really cut, so anything outside [0,
      // 1] can only come from rounding.
      eng::Renderer::Quad q;
      q.center = {x, 381.999969f};
      q.size = {size, size * 0.999999f};
      ASSERT_TRUE(eng::UIMesh::ClipQuad(q, eng::Rect{0, 0, 1280, 720}));
      EXPECT_GE(q.uv.x, 0);
      EXPECT_GE(q.uv.y, 0);
      EXPECT_LE(q.uv.x + q.uv.w, 1) << size << " at " << x;
      EXPECT_LE(q.uv.y + q.uv.h, 1) << size << " at " << x;
    }
  }
}

}  // namespace
