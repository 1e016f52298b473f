/*
 * Checks the camera's mapping between screen pixels and world points, and which camera counts as
 * the main one. The screen size is shared by all cameras and set by static calls, so the fixture
 * sets it back to 1920 by 1080 after each test.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class RenderCamera : public ::testing::Test {
 protected:
  void TearDown() override { eng::Screen::SetSize(1920, 1080); }
  eng::Camera* MakeCamera(const char* name) {
    return engine.CreateObject(name)->AddComponent<eng::Camera>();
  }
  eng::Engine engine;
};

TEST_F(RenderCamera, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    int width, height;
    float orthographicSize;
    Vec3 eye;
  } cases[] = {{1920, 1080, 5, {0, 0}}, {1024, 768, 7.5f, {12, -3}}, {320, 180, 0.5f, {-4, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    eng::Screen::SetSize(c.width, c.height);
    eng::Camera* cam = MakeCamera("Camera");
    cam->orthographicSize = c.orthographicSize;
    cam->transform().position(c.eye);
    // Half the view's width follows from the aspect ratio: 7.5 * 1024 / 768 = 10. The float comes
    // first, so no integer division happens.
    float halfW = c.orthographicSize * c.width / c.height;

    // The eye is the screen centre; the top-left corner is up and to the left of it.
    Vec2 centre = cam->WorldToScreen(c.eye);
    EXPECT_FLOAT_EQ(centre.x, c.width / 2.f);
    EXPECT_FLOAT_EQ(centre.y, c.height / 2.f);
    Vec2 topLeft = cam->ScreenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, c.eye.x - halfW, 1e-4);
    EXPECT_NEAR(topLeft.y, c.eye.y + c.orthographicSize, 1e-4);

    // The last point lies below the 180 px high screen of the third case, so the mapping must not
    // clamp to the screen.
    for (Vec2 p : {Vec2{0, 0}, Vec2{float(c.width), float(c.height)}, Vec2{13.5f, 600.25f}}) {
      Vec2 back = cam->WorldToScreen(cam->ScreenToWorld(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    engine.Destroy(&cam->gameObject());
    engine.Step();
  }
}

TEST_F(RenderCamera, MainIsTheFirstEnabledCamera) {
  EXPECT_EQ(eng::Camera::main(), nullptr);
  eng::Camera* first = MakeCamera("First");
  eng::Camera* second = MakeCamera("Second");
  EXPECT_EQ(eng::Camera::main(), first);
  first->enabled(false);
  EXPECT_EQ(eng::Camera::main(), second);
  first->enabled(true);
  // Enabling a camera again puts it behind those already enabled, so the order is that of enabling
  // and not of creation.
  EXPECT_EQ(eng::Camera::main(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), first);
  engine.Destroy(&first->gameObject());
  // The step lets the destruction take effect before main is asked again.
  engine.Step();
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

}  // namespace
