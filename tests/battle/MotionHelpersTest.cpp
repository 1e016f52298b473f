#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/shared/Bezier.h"
#include "battle/shared/FrameManager.h"
#include "battle/shared/Rotation.h"
#include "battle/towers/TimeLife.h"
#include "battle/towers/TranRotation.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

using eng::Quat;
using eng::Vec2;

TEST(Bezier, PassesThroughTheEndsAndTheQuarterWeightedMiddle) {
  const Vec2 from{-2, 1}, mid{3, 7}, to{8, -3};
  struct Case {
    float t;
    Vec2 expected;
  } cases[] = {
      {0, from},
      {0.5f, (from + 2 * mid + to) / 4},
      {1, to},
  };
  for (const Case& c : cases) {
    Vec2 p = Bezier::GetBezier(from, mid, to, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << "t=" << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << "t=" << c.t;
    EXPECT_EQ(Bezier::vBezier, p);
  }
  // Not clamped: a rocket that overshoots keeps following the parabola.
  Vec2 past = Bezier::GetBezier({0, 0}, {1, 2}, {2, 0}, 1.5f);
  EXPECT_NEAR(past.x, 3, 1e-5);
  EXPECT_NEAR(past.y, -3, 1e-5);
}

class Motion : public ::testing::Test {
 protected:
  void SetUp() override { BattleTypes::Register(); }
  void TearDown() override { eng::Time::timeScale(1); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  eng::Engine engine;
};

// z angle of a transform's world rotation, in (-180, 180].
float AngleZ(const eng::Transform& t) {
  float z = t.eulerAngles().z;
  return z > 180 ? z - 360 : z;
}

TEST_F(Motion, RotationPointsTheArtsUpAxisAtTheTarget) {
  eng::GameObject* body = engine.CreateObject("Body");
  body->transform.position({1, 1, 0});
  Rotation rotation;
  rotation.Init(&body->transform);

  const Vec2 targets[] = {{1, 5}, {4, 1}, {-3, -3}, {1, -0.5f}};
  for (Vec2 target : targets) {
    rotation.SetRotation(target, true);
    eng::Vec3 up = body->transform.up();
    Vec2 want = (target - Vec2{1, 1}).normalized();
    EXPECT_NEAR(up.x, want.x, 1e-4) << target.x << "," << target.y;
    EXPECT_NEAR(up.y, want.y, 1e-4) << target.x << "," << target.y;
    EXPECT_NEAR(Quat::Angle(rotation.thisQuaternion, body->transform.rotation()), 0, 1e-2);
  }
}

TEST_F(Motion, RotationClosesTheSameShareOfTheRemainingTurnOnEachCall) {
  eng::GameObject* body = engine.CreateObject("Body");
  Rotation rotation;
  rotation.Init(&body->transform);
  rotation.fROTATION_SPEED(0.5f);

  // Target on the left: a quarter turn counter-clockwise. Halfway blends of two rotations
  // land exactly on the middle angle, so each call halves what is left.
  const float expected[] = {45, 67.5f, 78.75f};
  for (float angle : expected) {
    rotation.SetRotation({-10, 0}, false);
    EXPECT_NEAR(AngleZ(body->transform), angle, 1e-3);
  }
  EXPECT_NEAR(rotation.p_fAngle, 90, 1e-4);

  // The default eases in by a fifth of what is left, never overshooting.
  Rotation slow;
  eng::GameObject* turret = engine.CreateObject("Turret");
  slow.Init(&turret->transform);
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    slow.SetRotation({0, -10}, false);  // a half turn
    float now = Quat::Angle(Quat{}, turret->transform.rotation());
    EXPECT_GT(now, last);
    EXPECT_LE(now, 180.001f);
    last = now;
  }
  EXPECT_GT(last, 179);
}

TEST_F(Motion, RotationLeavesTheBodyAloneWhenDisabledOrAimedAtItself) {
  eng::GameObject* body = engine.CreateObject("Body");
  body->transform.position({2, 3, 0});
  body->transform.rotation(Quat::AngleZ(30));
  const Quat start = body->transform.rotation();
  Rotation rotation;
  rotation.Init(&body->transform);

  rotation.SetRotation({2, 3}, true);
  EXPECT_EQ(body->transform.rotation(), start);

  rotation.IS_ROTATION(false);
  rotation.SetRotation({9, 9}, true);
  EXPECT_EQ(body->transform.rotation(), start);
}

TEST_F(Motion, TranRotationSpinsByItsStepEveryFrameEvenWhilePaused) {
  eng::GameObject* prop = engine.CreateObject("Propeller");
  auto* spin = prop->AddComponent<TranRotation>();
  spin->fSpeed = 50;
  eng::Time::timeScale(0);  // per frame, not per second: it spins while paused too
  Frames(9);
  EXPECT_NEAR(prop->transform.eulerAngles().z, 90, 1e-3);  // 450 wraps to 90
  EXPECT_NEAR(spin->vEuler.z, 90, 1e-3);
}

// Counts frames around a wait of n frames.
class FrameWaiter : public eng::Component {
 public:
  template <class V>
  void Fields(V&) {}
  std::vector<int64_t> seen;
  eng::Routine Wait(int n) {
    seen.push_back(eng::Time::frameCount());
    co_await FrameManager::Frames(n);
    seen.push_back(eng::Time::frameCount());
  }
};

// Waits started on the same frame end their own count of frames apart; a count of 0 or
// less lets the caller go on at once.
TEST_F(Motion, FramesWaitsItsCountOfFrames) {
  const int counts[] = {0, -2, 3, 12};
  std::vector<FrameWaiter*> waiters;
  for (int n : counts) {
    waiters.push_back(engine.CreateObject("Waiter")->AddComponent<FrameWaiter>());
    waiters.back()->StartRoutine(waiters.back()->Wait(n));
  }
  Frames(20);
  for (FrameWaiter* w : waiters) ASSERT_EQ(w->seen.size(), 2u);
  auto waited = [&](int i) { return waiters[size_t(i)]->seen[1] - waiters[size_t(i)]->seen[0]; };
  EXPECT_EQ(waited(0), 0);
  EXPECT_EQ(waited(1), 0);
  EXPECT_GE(waited(2), 3);
  EXPECT_EQ(waited(3) - waited(2), 9);
}

class TimeLifeModes : public Motion {
 protected:
  TimeLife* Make(TimeLife::ACTIVE mode, float seconds) {
    eng::GameObject* obj = engine.CreateObject("Effect");
    obj->SetActive(false);
    auto* life = obj->AddComponent<TimeLife>();
    life->eActive = mode;
    life->fTimelife = seconds;
    obj->SetActive(true);
    return life;
  }
};

TEST_F(TimeLifeModes, ActiveModeDeactivatesAfterItsGameTimeAndRestartsOnReactivation) {
  // Frame times add up with rounding, so each check allows the frame on either side of the
  // exact end.
  TimeLife* life = Make(TimeLife::ACTIVE::ACTIVE, 0.5f);
  eng::GameObject* obj = &life->gameObject();
  Frames(29);  // 30 frames of 1/60 s make 0.5 s
  EXPECT_TRUE(obj->activeSelf());
  Frames(2);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_FALSE(obj->isDestroyed());

  // Reused from a pool: the full time again, counted in game time.
  eng::Time::timeScale(0);
  obj->SetActive(true);
  EXPECT_FLOAT_EQ(life->fCountTime, 0.5f);
  Frames(100);
  EXPECT_TRUE(obj->activeSelf());
  eng::Time::timeScale(2);
  Frames(14);
  EXPECT_TRUE(obj->activeSelf());
  Frames(2);
  EXPECT_FALSE(obj->activeSelf());
}

TEST_F(TimeLifeModes, DestroyModeRemovesTheObjectAfterItsTime) {
  TimeLife* life = Make(TimeLife::ACTIVE::DESTROY, 0.25f);
  eng::Ref<eng::GameObject> obj = &life->gameObject();
  eng::Time::timeScale(0.5f);
  Frames(29);  // 0.25 s at half speed is 30 frames
  EXPECT_TRUE(obj);
  Frames(2);
  EXPECT_FALSE(obj);
}

}  // namespace
