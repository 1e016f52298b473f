#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::UIImage;
using eng::Vec2;
using rendertest::Png;
using rendertest::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

// 384 x 216 output: a fifth of the reference, so each quadrant is 960 x 540 canvas units.
class UiScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = eng::Renderer::Create(true, 384, 216, "test");
    ASSERT_NE(renderer, nullptr);
    eng::Screen::SetSize(384, 216);
    engine.CreateObject("Camera")->AddComponent<eng::Camera>()->backgroundColor = Color::Black();
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  void TearDown() override { eng::Screen::SetSize(1920, 1080); }

  // A quadrant-sized rectangle in a corner of its parent (anchor and pivot at corner).
  RectTransform* Quadrant(const char* name, GameObject* parent, Vec2 corner) {
    auto* rt = engine.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = corner;
    rt->sizeDelta = {960, 540};
    return rt;
  }
  UIImage* Image(RectTransform* rt, Color c) {
    auto* image = rt->gameObject().AddComponent<UIImage>();
    image->color = c;
    return image;
  }
  rendertest::TempContent content;
  eng::Engine engine;
  std::unique_ptr<eng::Renderer> renderer;
  GameObject* canvas = nullptr;
};

TEST_F(UiScreenshot, FillRoundedPanelClippingAndTextReachThePixels) {
  // Bottom left: a red bar filled halfway from the left.
  Image(Quadrant("bar", canvas, {0, 0}), {1, 0, 0, 1})->fillAmount = 0.5f;
  // Top right: a blue panel, corners rounded by 20 px, a 4 px white outline.
  UIImage* panel = Image(Quadrant("panel", canvas, {1, 1}), {0, 0, 1, 1});
  panel->cornerRadius = 100;
  panel->outlineWidth = 20;
  panel->outlineColor = Color::White();
  // Top left: a viewport holding a green card that reaches into the panel's quadrant.
  RectTransform* view = Quadrant("view", canvas, {0, 1});
  view->gameObject().AddComponent<eng::ScrollView>();
  RectTransform* card = Quadrant("card", &view->gameObject(), {0, 1});
  card->anchoredPosition = {480, 0};
  Image(card, {0, 1, 0, 1});
  // Bottom right: a white label.
  auto* label = Quadrant("label", canvas, {1, 0})->gameObject().AddComponent<eng::UIText>();
  label->text = "Wave 3";
  label->fontSize = 200;
  label->color = Color::White();

  eng::RenderSystem(*renderer).Draw(engine);
  std::string path = content.File("ui.png");
  ASSERT_TRUE(renderer->Screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.ok());

  EXPECT_EQ(png.at(48, 160), kRed);
  EXPECT_EQ(png.at(144, 160), kBlack) << "the unfilled half";
  EXPECT_EQ(png.at(288, 54), kBlue);
  EXPECT_EQ(png.at(194, 54), kWhite) << "outline on the left edge";
  EXPECT_EQ(png.at(193, 1), kBlack) << "rounded corner";
  EXPECT_EQ(png.at(150, 54), kGreen);
  EXPECT_EQ(png.at(250, 54), kBlue) << "the card is clipped to its viewport";
  int lit = 0;
  for (int y = 108; y < 216; ++y)
    for (int x = 192; x < 384; ++x) lit += png.at(x, y) == kWhite;
  EXPECT_GT(lit, 100) << "the label drew";
}

}  // namespace

// A reloading power-up button: the icon, and over it a dark copy of the icon swept away
// clockwise from the top as the reload runs. At output sizes whose scale from the reference
// is not whole, the sweep's corners fall between pixels.
class RadialShadeAtSize : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RadialShadeAtSize, IconAndItsShadeBothReachThePixels) {
  const auto [w, h] = GetParam();
  rendertest::TempContent content;
  content.Write("ui/icon.svg", rendertest::SolidSvg(64, 64, "#ff0000"));
  auto renderer = eng::Renderer::Create(true, w, h, "test");
  ASSERT_NE(renderer, nullptr);
  eng::Engine engine;
  engine.CreateObject("Camera")->AddComponent<eng::Camera>()->backgroundColor = Color::Black();
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<RectTransform>();
  auto* button = engine.CreateObject("button", canvas)->AddComponent<RectTransform>();
  button->sizeDelta = {116, 116};
  button->anchoredPosition = {-413.3f, 217.7f};  // off the centre by odd amounts
  button->gameObject().AddComponent<UIImage>()->sprite = {"ui/icon.svg"};
  auto* shadeRt =
      engine.CreateObject("shade", &button->gameObject())->AddComponent<RectTransform>();
  shadeRt->anchorMin = {0, 0};
  shadeRt->anchorMax = {1, 1};
  shadeRt->sizeDelta = {0, 0};
  UIImage* shade = shadeRt->gameObject().AddComponent<UIImage>();
  shade->sprite = {"ui/icon.svg"};
  shade->color = Color{0, 0, 0, 1};
  shade->fillMethod = UIImage::FillMethod::radial360;
  shade->fillAmount = 0.6f;  // the top-left two fifths are uncovered

  eng::RenderSystem(*renderer).Draw(engine);
  const std::string path = content.File("shade.png");
  ASSERT_TRUE(renderer->Screenshot(path));
  Png png(path);
  ASSERT_TRUE(png.ok());
  // The button's centre in output pixels (y down), and a quarter of its side.
  const float scale = std::min(w / 1920.f, h / 1080.f);
  const float cx = w / 2.f - 413.3f * scale, cy = h / 2.f - 217.7f * scale;
  const int q = int(116 * scale / 4);
  EXPECT_EQ(png.at(int(cx + q), int(cy + q)), kBlack) << "shaded: lower right";
  EXPECT_EQ(png.at(int(cx - q), int(cy - q)), kRed) << "swept away: upper left";
  EXPECT_EQ(png.at(int(cx - 3 * q), int(cy)), kBlack) << "beside the button";
  eng::Screen::SetSize(1920, 1080);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RadialShadeAtSize,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080},
                                           std::pair{2400, 1080}, std::pair{1600, 1200}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });
