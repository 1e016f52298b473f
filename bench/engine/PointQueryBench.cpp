// Physics2D::OverlapPoint, the query behind every tap on the battlefield.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

// range(0) colliders on a 40 x 20 field, half boxes (sites, buttons) and half circles
// (enemies), each on an object with two child parts that have none.
void BM_OverlapPoint(benchmark::State& state) {
  eng::Engine engine;
  eng::GameObject* level = engine.CreateObject("Level");
  const int count = int(state.range(0));
  for (int i = 0; i < count; ++i) {
    eng::GameObject* g = engine.CreateObject("Unit", level);
    g->transform.localPosition({float(i % 40) - 20, float(i / 40 % 20) - 10, 0});
    engine.CreateObject("Body", g);
    engine.CreateObject("Bar", g);
    if (i % 2)
      g->AddComponent<eng::BoxCollider2D>()->size = {0.8f, 0.8f};
    else
      g->AddComponent<eng::CircleCollider2D>()->radius = 0.4f;
  }
  engine.Step();
  uint64_t before = bench::AllocationCounter::count();
  int hits = 0;
  float x = -20;
  for (auto _ : state) {
    hits += eng::Physics2D::OverlapPoint({x, 0.1f}) != nullptr;
    x = x > 20 ? -20 : x + 0.37f;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["objects"] = double(engine.objectCount());
  state.counters["allocs_per_query"] = benchmark::Counter(
      double(bench::AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapPoint)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
