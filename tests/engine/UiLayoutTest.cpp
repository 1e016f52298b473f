#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/support/ExpectRect.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Screen;
using enginetest::ExpectRect;

class UiLayout : public ::testing::Test {
 protected:
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
  }
  RectTransform* Add(const char* name, eng::GameObject* parent) {
    return engine.CreateObject(name, parent)->AddComponent<RectTransform>();
  }
  eng::Engine engine;
  eng::GameObject* canvas = [this] {
    auto* g = engine.CreateObject("Canvas");
    g->AddComponent<eng::Canvas>();
    g->AddComponent<RectTransform>();
    return g;
  }();
};

struct Output {
  int width, height;
  float scale;  // output pixels per canvas unit
};

class UiLayoutAtAspect : public UiLayout, public ::testing::WithParamInterface<Output> {};

TEST_P(UiLayoutAtAspect, CornerElementAndStretchedPanelLandOnTheRightPixels) {
  const Output o = GetParam();
  Screen::SetSize(o.width, o.height);
  EXPECT_NEAR(eng::Canvas::scaleFactor(), o.scale, 1e-4f);
  EXPECT_GE(eng::Canvas::size().x, 1919.9f);
  EXPECT_GE(eng::Canvas::size().y, 1079.9f);

  // 200 x 100 in the top-right corner, 20 units in from both edges.
  RectTransform* corner = Add("corner", canvas);
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->anchoredPosition = {-20, -20};
  corner->sizeDelta = {200, 100};
  ExpectRect(corner->screenRect(),
             {o.width - 220 * o.scale, 20 * o.scale, 200 * o.scale, 100 * o.scale});

  RectTransform* bottomLeft = Add("bottomLeft", canvas);
  bottomLeft->anchorMin = bottomLeft->anchorMax = bottomLeft->pivot = {0, 0};
  bottomLeft->sizeDelta = {50, 50};
  ExpectRect(bottomLeft->screenRect(), {0, o.height - 50 * o.scale, 50 * o.scale, 50 * o.scale});

  RectTransform* panel = Add("panel", canvas);
  panel->Stretch();
  ExpectRect(panel->screenRect(), {0, 0, float(o.width), float(o.height)});
  // A stretched child with an inset keeps the inset in canvas units.
  RectTransform* inner = Add("inner", &panel->gameObject());
  inner->Stretch(10);
  ExpectRect(inner->screenRect(),
             {10 * o.scale, 10 * o.scale, o.width - 20 * o.scale, o.height - 20 * o.scale});
}

INSTANTIATE_TEST_SUITE_P(Outputs, UiLayoutAtAspect,
                         ::testing::Values(Output{1920, 1080, 1}, Output{2400, 1080, 1},
                                           Output{1440, 1080, 0.75f},
                                           Output{1024, 768, 1024 / 1920.f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(UiLayout, ParentScaleScalesChildrenAboutThePivot) {
  RectTransform* popup = Add("popup", canvas);  // centred 800 x 400
  popup->sizeDelta = {800, 400};
  popup->transform().localScale({0.5f, 0.5f, 1});
  RectTransform* button = Add("button", &popup->gameObject());
  button->anchorMin = button->anchorMax = {1, 0};
  button->anchoredPosition = {-100, 50};
  button->sizeDelta = {100, 40};
  // The popup shrinks to 400 x 200 about the canvas centre (960, 540)...
  ExpectRect(popup->rect(), {760, 440, 400, 200});
  // ...and the button with it: its centre is (-100, 50) * 0.5 from the bottom-right corner.
  ExpectRect(button->rect(), {1110 - 25, 465 - 10, 50, 20});
}

TEST_F(UiLayout, SafeAreaIsTheWholeScreenUnlessInset) {
  Screen::SetSize(2400, 1080);
  ExpectRect(Screen::safeArea(), {0, 0, 2400, 1080});
  Screen::SetSafeAreaInsets(80, 0, 0, 30);  // a cut-out on the left, a bar at the bottom
  ExpectRect(Screen::safeArea(), {80, 30, 2320, 1050});
  // Insets past a quarter of the screen, or past the screen, keep half of it to play on.
  Screen::SetSafeAreaInsets(1e30f, 5000, 700, 300);
  ExpectRect(Screen::safeArea(), {600, 270, 1200, 540});
}

// A memo remembers each layout for its lifetime only: the same rectangles as without one
// inside it, and a widget moved after it ends is seen at its new place.
TEST_F(UiLayout, LayoutMemoRemembersOnlyWhileItLives) {
  RectTransform* panel = Add("panel", canvas);
  panel->sizeDelta = {400, 300};
  RectTransform* button = Add("button", &panel->gameObject());
  button->anchoredPosition = {50, 20};
  const Rect before = button->screenRect();
  {
    const RectTransform::LayoutMemo memo;
    ExpectRect(button->screenRect(), before);
    ExpectRect(button->screenRect(), before);
    const RectTransform::LayoutMemo inner;
  }
  panel->anchoredPosition = {100, 0};
  const Rect moved = button->screenRect();
  EXPECT_NEAR(moved.x, before.x + 100, 0.01f);
  {
    const RectTransform::LayoutMemo memo;
    ExpectRect(button->screenRect(), moved);
  }
}

}  // namespace
