/*
 * Steps an Engine by hand and checks on which frame coroutine waits and named scheduled calls take
 * effect, and what stops them. The routines report through references to test locals: a frame
 * number, a flag or a log entry that the test reads after its steps. The expected numbers rest on
 * a step of 1/60 s of real time, so 1 s is 60 steps at scale 1. Time scale and frame count are
 * static state of eng::Time, not of an Engine object. A last test covers the random generator,
 * which needs no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {

using eng::Engine;
using eng::Routine;

// Adds nothing of its own: it is a concrete component to attach, so that the tests can call
// StartRoutine and Invoke on it.
struct Host : eng::Component {};

// The coroutine keeps its own copy of s but only a reference to doneAt, so the caller's variable
// must still exist when the wait ends.
Routine WaitGame(float s, int64_t& doneAt) {
  co_await eng::WaitForSeconds{s};
  doneAt = eng::Time::frameCount();
}
Routine WaitReal(float s, int64_t& doneAt) {
  co_await eng::WaitForSecondsRealtime{s};
  doneAt = eng::Time::frameCount();
}
Routine WaitSomeFrames(int n, int64_t& doneAt) {
  co_await eng::WaitFrames{n};
  doneAt = eng::Time::frameCount();
}
// Overload for tests that only ask whether the wait ended. The type of the caller's variable picks
// it, since a bool cannot bind to int64_t&.
Routine WaitGame(float s, bool& done) {
  co_await eng::WaitForSeconds{s};
  done = true;
}

struct ScaleCase {
  float scale;
  int64_t gameFrame;  // frame a 1 s game-time wait ends on; 0: never
};

// GoogleTest finds this by argument-dependent lookup and prints the scale in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "time scale " << c.scale;
}

class RoutineTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, GameWaitsFollowTheScaleRealAndFrameWaitsDoNot) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  // The scale changes how much game time a step adds: at 0.5 a step adds 1/120 s, so the 1 s wait
  // takes 120 steps, and at 2 it takes 30.
  eng::Time::timeScale(GetParam().scale);
  int64_t g = 0, r = 0, f = 0;
  h->StartRoutine(WaitGame(1.f, g));
  h->StartRoutine(WaitReal(1.f, r));
  h->StartRoutine(WaitSomeFrames(30, f));
  // 200 steps outlast the slowest wait that ends, 120 frames. At scale 0 the game wait never ends
  // and g keeps its initial 0, which is what the table expects.
  for (int i = 0; i < 200; ++i) e.Step();
  EXPECT_EQ(f, 30);
  EXPECT_EQ(r, 60);
  EXPECT_EQ(g, GetParam().gameFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.f, 60}, ScaleCase{2.f, 30},
                                           ScaleCase{0.5f, 120}, ScaleCase{0.f, 0}),
                         [](const auto& info) {  // "x0_5": time scale 0.5
                           // std::to_string writes six decimals, so 0.5 starts as "x0.500000" and
                           // 1 as "x1.000000".
                           std::string name = "x" + std::to_string(info.param.scale);
                           // Cutting the trailing zeros gives "x0.5" and "x1."; the next line
                           // drops a point left at the end. The zero scale ends as "x0", because
                           // the cut stops at the point.
                           name.erase(name.find_last_not_of('0') + 1);
                           if (name.back() == '.') name.pop_back();
                           // GoogleTest allows only letters, digits and underscores in a parameter
                           // name.
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(Routines, DeactivationStopsRoutinesButScheduledCallsStillFire) {
  Engine e;
  eng::GameObject* obj = e.CreateObject("enemy");
  Host* h = obj->AddComponent<Host>();
  bool routineDone = false;
  int calls = 0;
  h->StartRoutine(WaitGame(0.5f, routineDone));
  h->Invoke("Activate", 0.5f, [&] { ++calls; });
  // Deactivating comes after both registrations and before the first step, so neither 0.5 s delay
  // has begun to run out.
  obj->SetActive(false);
  for (int i = 0; i < 60; ++i) e.Step();
  EXPECT_FALSE(routineDone);
  EXPECT_EQ(calls, 1);
  // The stopped routine is gone from the engine's list, not merely paused.
  EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, DestructionEndsRoutinesAndScheduledCalls) {
  Engine e;
  eng::GameObject* obj = e.CreateObject("o");
  Host* h = obj->AddComponent<Host>();
  bool done = false;
  int calls = 0;
  h->StartRoutine(WaitGame(0.5f, done));
  // Left alone, this would fire about ten times in the 60 steps below.
  h->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
  e.Destroy(obj);
  for (int i = 0; i < 60; ++i) e.Step();
  EXPECT_FALSE(done);
  EXPECT_EQ(calls, 0);
}

TEST(Routines, NestedRoutineIsAwaitedAndOrderIsStable) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  std::vector<std::string> log;
  // A coroutine lambda reads its captures through the closure object, so the closure must outlive
  // the routine; hence the named locals. The tag is taken by value and lives in the coroutine
  // itself.
  auto inner = [&](std::string tag) -> Routine {
    co_await eng::WaitForSeconds{0.5f};
    log.push_back(tag + ".inner");
  };
  auto outer = [&]() -> Routine {
    log.push_back("outer.begin");
    co_await inner("x");
    log.push_back("outer.end");
  };
  auto plain = [&](float s, std::string tag) -> Routine {
    co_await eng::WaitForSeconds{s};
    log.push_back(tag);
  };
  h->StartRoutine(plain(0.5f, "first"));
  h->StartRoutine(outer());
  // All three 0.5 s waits run out together, so the order of starting decides the order in the log.
  h->StartRoutine(plain(0.5f, "third"));
  for (int i = 0; i < 40; ++i) e.Step();
  // The outer routine carries on in the same frame its child ends.
  std::vector<std::string> want = {"outer.begin", "first", "x.inner", "outer.end", "third"};
  EXPECT_EQ(log, want);
}

TEST(Routines, AwaitingAChildOfThreeFramesTakesThreeFrames) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  int64_t start = 0, end = 0;
  auto child = []() -> Routine { co_await eng::WaitFrames{3}; };
  auto parent = [&]() -> Routine {
    start = eng::Time::frameCount();
    co_await child();
    end = eng::Time::frameCount();
  };
  // One step first moves the frame count off its starting value, so the check rests on the
  // difference and not on an absolute number.
  e.Step();
  h->StartRoutine(parent());
  for (int i = 0; i < 10; ++i) e.Step();
  // Entering the child and returning from it must cost no frame of their own; one extra would give
  // 4.
  EXPECT_EQ(end - start, 3);
}

TEST(Routines, ConditionWaitAndStopById) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  bool flag = false, done = false, never = false;
  auto waiter = [&]() -> Routine {
    // The condition holds flag by reference, so a change made between two steps is seen in the
    // next one.
    co_await eng::WaitUntil{[&] { return flag; }};
    done = true;
  };
  h->StartRoutine(waiter());
  eng::RoutineId stopped = h->StartRoutine(WaitGame(0.1f, never));
  // Stopped before any step. The 0.1 s wait would have ended after about 6 frames, well within the
  // 26 steps of this test.
  h->StopRoutine(stopped);
  for (int i = 0; i < 5; ++i) e.Step();
  EXPECT_FALSE(done);
  flag = true;
  e.Step();
  EXPECT_TRUE(done);
  for (int i = 0; i < 20; ++i) e.Step();
  EXPECT_FALSE(never);
}

TEST(Routines, RoutineThatDeactivatesItsOwnObjectStopsCleanly) {
  Engine e;
  eng::GameObject* obj = e.CreateObject("o");
  Host* h = obj->AddComponent<Host>();
  int after = 0;
  auto selfStop = [&]() -> Routine {
    // This first wait puts the deactivation inside a later resumption, so the object goes inactive
    // while its own routine is running.
    co_await eng::NextFrame();
    obj->SetActive(false);
    co_await eng::NextFrame();
    // Reached only if the routine is resumed once more after its object became inactive.
    ++after;
  };
  h->StartRoutine(selfStop());
  for (int i = 0; i < 5; ++i) e.Step();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Scheduler, RepeatingCallsCancelledByNameOnly) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  int a = 0, b = 0;
  h->InvokeRepeating("Arrow", 0.f, 0.5f, [&] { ++a; });
  h->InvokeRepeating("Search", 0.f, 0.5f, [&] { ++b; });
  for (int i = 0; i < 60; ++i) e.Step();  // t = 1.0: calls at 0, 0.5, 1.0
  EXPECT_EQ(a, 3);
  EXPECT_TRUE(h->IsInvoking("Arrow"));
  h->CancelInvoke("Arrow");
  EXPECT_FALSE(h->IsInvoking("Arrow"));
  for (int i = 0; i < 60; ++i) e.Step();
  EXPECT_EQ(a, 3);
  // By t = 2.0 the surviving call has run at 0, 0.5, 1.0, 1.5 and 2.0.
  EXPECT_EQ(b, 5);
}

TEST(Scheduler, GameTimeCallsWaitAtScaleZero) {
  Engine e;
  Host* h = e.CreateObject("h")->AddComponent<Host>();
  int n = 0;
  h->Invoke("Once", 0.25f, [&] { ++n; });
  eng::Time::timeScale(0);
  for (int i = 0; i < 100; ++i) e.Step();
  EXPECT_EQ(n, 0);
  eng::Time::timeScale(1);
  // The steps at scale 0 used up none of the delay: 0.25 s is 15 steps, and the 16th is a spare.
  for (int i = 0; i < 16; ++i) e.Step();
  EXPECT_EQ(n, 1);
}

TEST(RandomGenerator, SeedReplaysAndRangesHold) {
  eng::Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(eng::Random::Range(0, 10));
  // Seeding again with the same number must restart the same sequence.
  eng::Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Random::Range(0, 10), first[size_t(i)]);
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper bound, while the float range below may return it.
    int v = eng::Random::Range(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 3);
    float f = eng::Random::Range(1.f, 2.f);
    EXPECT_GE(f, 1.f);
    EXPECT_LE(f, 2.f);
    // The small excess over 1 allows for float rounding at the rim of the circle.
    EXPECT_LE(eng::Random::insideUnitCircle().sqrMagnitude(), 1.0001f);
  }
  // An empty integer range gives back its bound.
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
}

}  // namespace
