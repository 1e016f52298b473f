/*
 * Plays keyframe clips on one object and checks what they write to its transform and sprite
 * colour. The fixture builds two one-second clips with the same tracks, one that stops at its end
 * and one that loops. Tests call Play, advance the engine with Run and read the object back.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using eng::Animator;
using eng::Vec3;

class RenderAnimator : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = engine.CreateObject("Unit");
    sprite = obj->AddComponent<eng::SpriteRenderer>();
    animator = obj->AddComponent<Animator>();
    Animator::Clip pop;
    pop.name = "pop";
    pop.position = {{0, {0, 0}}, {1, {2, 4}}};
    pop.rotation = {{0, 0}, {0.5f, 90}, {1, 0}};
    pop.scale = {{0, {1, 1, 1}}, {1, {3, 3, 1}}};
    pop.color = {{0, eng::Color::White()}, {1, eng::Color::White().withAlpha(0)}};
    animator->clips.push_back(pop);
    // push_back stored a copy, so renaming this one and making it loop leaves the first clip as it
    // was.
    pop.name = "spin";
    pop.loop = true;
    animator->clips.push_back(pop);
  }
  void Run(float seconds) {
    // Steps are a sixtieth of a second; adding 0.5 rounds to the nearest whole count, so 0.25 s
    // gives 15 steps.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.Step();
  }

  eng::Engine engine;
  eng::GameObject* obj;
  eng::SpriteRenderer* sprite;
  Animator* animator;
};

TEST_F(RenderAnimator, InterpolatesEveryTrackBetweenKeys) {
  animator->Play("pop");
  Run(0.25f);
  Vec3 p = obj->transform.localPosition();
  // A quarter of the way through, x is 0.25 * 2 = 0.5, scale is 1 + 0.25 * 2 = 1.5 and alpha is
  // 0.75.
  EXPECT_NEAR(p.x, 0.5f, 1e-3);
  EXPECT_NEAR(p.y, 1, 1e-3);
  EXPECT_NEAR(obj->transform.localEulerAngles().z, 45, 1e-2);
  EXPECT_NEAR(obj->transform.localScale().x, 1.5f, 1e-3);
  EXPECT_NEAR(sprite->color.a, 0.75f, 1e-3);
  Run(0.5f);  // past the middle key the rotation comes back
  EXPECT_NEAR(obj->transform.localEulerAngles().z, 45, 1e-2);
}

TEST_F(RenderAnimator, OnceRestsOnTheLastFrameAndLoopWraps) {
  struct Case {
    const char* clip;
    float seconds;
    float x;
    bool playing;
  } cases[] = {{"pop", 1.5f, 2, false}, {"spin", 1.5f, 1, true}, {"spin", 2.25f, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " after " << c.seconds << " s");
    // Play must restart a clip that is still running: carried on from 1.5 s, the last case would
    // end at x = 1.5 and not 0.5.
    animator->Play(c.clip);
    Run(c.seconds);
    EXPECT_NEAR(obj->transform.localPosition().x, c.x, 1e-3);
    EXPECT_EQ(animator->IsPlaying(c.clip), c.playing);
  }
}

TEST_F(RenderAnimator, FollowsSpeedAndGameTime) {
  animator->speed = 2;
  animator->Play("pop");
  Run(0.25f);
  EXPECT_NEAR(obj->transform.localPosition().x, 1, 1e-3);
  eng::Time::timeScale(0);
  Run(1);
  // The time scale is set by a static call and not on this engine, so it is put back at once.
  eng::Time::timeScale(1);
  EXPECT_NEAR(obj->transform.localPosition().x, 1, 1e-3);
  EXPECT_TRUE(animator->IsPlaying("pop"));
}

TEST_F(RenderAnimator, UnknownClipLeavesThePlayingOneAlone) {
  animator->Play("spin");
  animator->Play("walk");
  EXPECT_TRUE(animator->IsPlaying("spin"));
}

TEST_F(RenderAnimator, PlaysTheStartClipOnTheFirstFrame) {
  eng::GameObject* other = engine.CreateObject("Other");
  auto* a = other->AddComponent<Animator>();
  a->clips = animator->clips;
  a->playOnStart = "spin";
  EXPECT_FALSE(a->IsPlaying());
  engine.Step();
  EXPECT_TRUE(a->IsPlaying("spin"));
}

}  // namespace
