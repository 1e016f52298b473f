#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"

namespace {

using eng::Vec2;

// Keeps what was submitted; text textures are 10 pixels per character by the pixel size.
class RecordingRenderer : public eng::Renderer {
 public:
  std::vector<Quad> quads;

  int width() const override { return 200; }
  int height() const override { return 100; }
  const eng::Texture* Art(std::string_view, int, int) override { return nullptr; }
  Vec2 ArtSize(std::string_view) override { return {}; }
  const eng::Texture* Text(std::string_view text, const eng::TextStyle& style) override {
    // The renderer owns every text texture until it is destroyed. Holding them by unique_ptr keeps
    // the returned pointers valid when the vector grows.
    textures_.push_back(
        std::make_unique<eng::Texture>(nullptr, int(text.size()) * 10, style.pixelSize));
    return textures_.back().get();
  }
  Vec2 TextureSize(const eng::Texture* t) const override { return {float(t->w), float(t->h)}; }
  Vec2 MeasureText(std::string_view, const eng::TextStyle&) override { return {}; }
  std::vector<std::string> WrapText(std::string_view, const eng::TextStyle&, float) override {
    return {};
  }
  void Submit(const Quad& q) override { quads.push_back(q); }
  void SubmitGeometry(const eng::Texture*, const std::vector<Vertex>&, const std::vector<int>&,
                      eng::SortKey) override {}
  // Clearing here means the list holds one frame, so a test that draws several times counts only
  // the latest quads.
  void BeginFrame(eng::Color) override { quads.clear(); }
  void EndFrame() override {}
  bool Screenshot(const std::string&) override { return false; }
  CacheStats cacheStats() const override { return {}; }
  FrameStats frameStats() const override { return {}; }

 private:
  std::vector<std::unique_ptr<eng::Texture>> textures_;
};

// 200 x 100 output, 10 pixels per world unit, world origin at pixel (100, 50).
class RenderDrawable : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(200, 100);
    engine = std::make_unique<eng::Engine>();
    engine->CreateObject("Camera")->AddComponent<eng::Camera>()->orthographicSize = 5;
  }
  void TearDown() override { eng::Screen::SetSize(1920, 1080); }
  // The reference is to the renderer's own list, so the next Draw replaces what it shows.
  const std::vector<eng::Renderer::Quad>& Draw() {
    eng::RenderSystem(renderer).Draw(*engine);
    return renderer.quads;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step();
  }
  eng::ParticleEmitter* Emitter() {
    auto* e = engine->CreateObject("Smoke")->AddComponent<eng::ParticleEmitter>();
    // With no rate and no looping, the particles come from the burst alone unless a test sets a
    // rate.
    e->rateOverTime = 0;
    e->loop = false;
    return e;
  }

  RecordingRenderer renderer;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(RenderDrawable, TextLabelSitsOnItsAnchorBySide) {
  // Four characters make a 40 px wide texture. Aligned left it spans 100 to 140, which puts its
  // centre at 120.
  struct Case {
    eng::TextAlign align;
    float centerX;  // a 40 px wide text anchored at pixel x 100
  } cases[] = {
      {eng::TextAlign::Left, 120}, {eng::TextAlign::Center, 100}, {eng::TextAlign::Right, 80}};
  auto* label = engine->CreateObject("Damage")->AddComponent<eng::TextLabel>();
  label->text = "-250";
  label->size = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    label->align = c.align;
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].center.x, c.centerX);
    EXPECT_FLOAT_EQ(quads[0].center.y, 50);
    EXPECT_EQ(quads[0].size.y, 15) << "font size follows world units";
  }
}

TEST_F(RenderDrawable, ParticlesBurstAgeAndExpire) {
  auto* e = Emitter();
  e->burstCount = 5;
  e->duration = 0;
  e->lifetime = 0.5f;
  e->Play();
  Run(1);
  EXPECT_EQ(e->particleCount(), 5u);
  EXPECT_TRUE(e->isAlive());
  // Together with the first step this makes 31 frames, about 0.517 s, just past the lifetime of
  // 0.5 s.
  Run(30);
  EXPECT_EQ(e->particleCount(), 0u);
  EXPECT_FALSE(e->isAlive());
}

TEST_F(RenderDrawable, ParticleRateRunsForItsDurationUnderTheCap) {
  // The expected count is rate times duration, limited by the cap: 30 * 0.5 = 15, while 600 * 1 is
  // cut to 40.
  struct Case {
    float rate, duration;
    int cap;
    size_t expected;
  } cases[] = {{30, 1, 200, 30}, {30, 0.5f, 200, 15}, {600, 1, 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << "/s for " << c.duration << " s, cap " << c.cap);
    auto* e = Emitter();
    e->rateOverTime = c.rate;
    e->duration = c.duration;
    e->maxParticles = c.cap;
    // The lifetime outlasts the 90 frames, or 1.5 s, so no particle expires and the count equals
    // the number emitted.
    e->lifetime = 10;
    e->Play();
    Run(90);
    EXPECT_NEAR(double(e->particleCount()), double(c.expected), 1.0);
    EXPECT_FALSE(e->isPlaying());
  }
}

TEST_F(RenderDrawable, ParticlesFallShrinkAndFadeOverLife) {
  auto* e = Emitter();
  e->burstCount = 1;
  // Without a starting speed, gravity alone moves the particle and its random direction has no
  // effect.
  e->speedMin = e->speedMax = 0;
  e->gravity = {0, -10};
  e->lifetime = 2;
  e->sizeStart = 1;
  e->sizeEnd = 0;
  e->colorStart = eng::Color::White();
  e->colorEnd = eng::Color::White().withAlpha(0);
  e->Play();
  Run(60);
  const auto& quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  // Falling 0.5 * 10 * 1² = 5 units is 50 px; the bound of 45 px leaves room for the error of
  // stepwise integration.
  EXPECT_GT(quads[0].center.y, 50 + 45) << "about 5 units down after 1 s at 10 units/s²";
  // One second is half the lifetime, so the size is 0.5 units, or 5 px, and alpha is 0.5.
  EXPECT_NEAR(quads[0].size.x, 5, 0.1);
  EXPECT_NEAR(quads[0].tint.a, 0.5f, 0.01);
}

TEST_F(RenderDrawable, ParticlesReplayExactlyFromASeed) {
  auto positions = [&] {
    // The old engine is destroyed first, because assigning directly would build the new one while
    // the old one still exists.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    engine->CreateObject("Camera")->AddComponent<eng::Camera>()->orthographicSize = 5;
    // The seed has to be set before Play and the steps, so that both runs draw the same random
    // numbers.
    eng::Random::InitState(42);
    auto* e = Emitter();
    e->burstCount = 20;
    e->lifetime = 5;
    e->Play();
    Run(10);
    std::vector<Vec2> out;
    for (const auto& q : Draw()) out.push_back(q.center);
    return out;
  };
  std::vector<Vec2> first = positions();
  ASSERT_EQ(first.size(), 20u);
  EXPECT_NE(first[0], first[1]) << "directions are random";
  EXPECT_EQ(positions(), first);
}

}  // namespace
