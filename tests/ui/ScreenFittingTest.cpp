/*
 * Builds a camera or a safe-area panel against a simulated screen and checks how the fitting
 * components resize or anchor it. Results are read straight after EndBatch, with no frame stepped,
 * so the fitting must be done by then and its inputs set before it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"

namespace {

class ScreenFitting : public ::testing::Test {
 protected:
  // Screen settings are static and outlive the engine, and the safe-area test counts on 1920x1080
  // without setting it.
  void TearDown() override {
    eng::Screen::SetSize(1920, 1080);
    eng::Screen::SetSafeAreaInsets(0, 0, 0, 0);
  }
  eng::Engine engine;
};

// A camera of size 5 (10 high); a minimum width of 16 bites only where less shows.
TEST_F(ScreenFitting, NarrowScreensWidenTheCameraToTheWidthOfSixteenByNine) {
  // The width shown is 2 x size x aspect. At 3:2 that is 2 x 5 x 1.5 = 15, so a minimum of 16
  // needs size 16 / 2 / 1.5 = 5.33; at 4:3 the size is already 6.67.
  struct Case {
    int width, height;
    float minWidth;
    float expectedSize;
    bool tablet;
  } cases[] = {
      {1440, 1080, 0, 5 * 1.7777778f / (1440.f / 1080.f), true},  // 4:3
      {1620, 1080, 0, 5, false},                                  // 3:2: unchanged
      {1920, 1080, 0, 5, false},
      {1440, 1080, 16, 5 * 1.7777778f / (1440.f / 1080.f), true},  // 17.8 across already
      {1620, 1080, 16, 16.f / 2 / 1.5f, false},                    // 15 across: widened
      {1920, 1080, 16, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at least " +
                 std::to_string(c.minWidth));
    eng::Screen::SetSize(c.width, c.height);
    engine.BeginBatch();  // as a scene is built: the camera and the fitter together
    eng::GameObject* g = engine.CreateObject("Main Camera");
    auto* cam = g->AddComponent<eng::Camera>();
    auto* fit = g->AddComponent<ConfigCameraSize>();
    fit->fMinWidth = c.minWidth;
    engine.EndBatch();
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.expectedSize);
    EXPECT_EQ(fit->IS_TABLET(), c.tablet);
    engine.Destroy(g);
    engine.Step();
  }
}

TEST_F(ScreenFitting, SafeAreaFitterAnchorsToTheSafeAreaAndTheHeadStripToTheLeftEdge) {
  // The insets run left, top, right, bottom: 96 of 1920 puts the left anchor at 0.05, and 48 puts
  // the right one at 0.975.
  eng::Screen::SetSafeAreaInsets(96, 0, 48, 54);
  engine.BeginBatch();
  eng::GameObject* root = engine.CreateObject("SafeArea");
  auto* rt = root->AddComponent<eng::RectTransform>();
  eng::GameObject* head = engine.CreateObject("imaHead", root);
  auto* headRt = head->AddComponent<eng::RectTransform>();
  root->AddComponent<SafeAreaFitter>()->rectBlackImageofHead = headRt;
  engine.EndBatch();
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 96.f / 1920);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 54.f / 1080);
  EXPECT_FLOAT_EQ(rt->anchorMax.x, (1920.f - 48) / 1920);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 1);
  // Equal x anchors pin the strip to its parent's left edge, over the full height.
  EXPECT_EQ(headRt->anchorMin, (eng::Vec2{0, 0}));
  EXPECT_EQ(headRt->anchorMax, (eng::Vec2{0, 1}));
}

}  // namespace
