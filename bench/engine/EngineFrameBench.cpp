// One engine frame over a battle-sized object tree.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using eng::Component;
using eng::GameObject;
using eng::Vec3;

// Walks along x and wraps, like an enemy on a straight road.
class Walker : public Component {
 protected:
  void Update() override {
    Vec3 p = transform().localPosition();
    p.x += speed * eng::Time::deltaTime();
    if (p.x > 20) p.x = -20;
    transform().localPosition(p);
  }

 public:
  float speed = 1.5f;
};

// Turns a turret a little every frame.
class Spinner : public Component {
 protected:
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    e.z += 90 * eng::Time::deltaTime();
    transform().localEulerAngles(e);
  }
};

// State with no per-frame hook (hit points, a bar, a shadow).
class Holder : public Component {
 public:
  int value = 100;
};

// A routine that wakes every so often, like a spawner or a reload timer.
class Ticker : public Component {
 public:
  float period = 1;
  int ticks = 0;

 protected:
  void Start() override { StartRoutine(Tick()); }

 private:
  eng::Routine Tick() {
    for (;;) {
      co_await eng::WaitForSeconds{period};
      ++ticks;
    }
  }
};

// A repeating scheduled call, like a tower's target search.
class Searcher : public Component {
 public:
  int searches = 0;

 protected:
  void Start() override {
    InvokeRepeating("Search", 0.5f, 0.5f, [this] { ++searches; });
  }
};

// Groups of four objects (a body with three parts) under a level root: six in ten are
// enemies (a tenth of them pooled and inactive), one a tower, three effects.
void BuildBattle(eng::Engine& engine, int objects) {
  GameObject* level = engine.CreateObject("Level");
  GameObject* enemies = engine.CreateObject("Enemies", level);
  GameObject* towers = engine.CreateObject("Towers", level);
  GameObject* effects = engine.CreateObject("Effects", level);
  for (int i = 0; i < objects / 4; ++i) {
    int kind = i % 10;
    GameObject* parent = kind < 6 ? enemies : kind == 6 ? towers : effects;
    GameObject* body = engine.CreateObject("Unit", parent);
    GameObject* parts[3] = {engine.CreateObject("Body", body), engine.CreateObject("Shadow", body),
                            engine.CreateObject("Bar", body)};
    body->transform.localPosition({float(i % 40) - 20, float(i % 23) * 0.4f, 0});
    for (GameObject* p : parts) p->AddComponent<Holder>();
    if (kind < 6) {
      body->AddComponent<Walker>();
      body->AddComponent<Holder>();
      if (i % 4 == 0) body->AddComponent<Ticker>()->period = 0.25f + float(i % 8) * 0.25f;
      if (i % 10 == 1) body->SetActive(false);
    } else if (kind == 6) {
      body->AddComponent<Searcher>();
      body->AddComponent<Ticker>()->period = 0.8f;
      parts[0]->AddComponent<Spinner>();
    } else if (kind == 7) {
      body->AddComponent<Walker>()->speed = 4;
    }
  }
}

void BM_EngineStep(benchmark::State& state) {
  eng::Engine engine;
  BuildBattle(engine, int(state.range(0)));
  // Warm-up: first-frame hooks, every routine and scheduled call has run at least once
  // and the engine's reusable lists have reached their size.
  for (int i = 0; i < 180; ++i) engine.Step();
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) engine.Step();
  uint64_t allocations = bench::AllocationCounter::count() - before;
  state.counters["objects"] = double(engine.objectCount());
  state.counters["routines"] = double(engine.routines().Count());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
