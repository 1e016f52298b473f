// Timed routines and scheduled calls at battle scale.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/Engine.h"

namespace {

class Owner : public eng::Component {
 public:
  int wakes = 0;

  // Waits `phase` frames once (so the routines do not all wake together), then every
  // `every` frames.
  eng::Routine Wake(int phase, int every) {
    co_await eng::WaitFrames{phase + 1};
    for (;;) {
      ++wakes;
      co_await eng::WaitFrames{every};
    }
  }
  eng::Routine Sleep(float seconds) {
    for (;;) {
      co_await eng::WaitForSeconds{seconds};
      ++wakes;
    }
  }
};

void Report(benchmark::State& state, uint64_t allocations, int wakes) {
  state.counters["wakes_per_frame"] =
      benchmark::Counter(double(wakes), benchmark::Counter::kAvgIterations);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

// range(0) routines, each resumed every range(1) frames, spread evenly over the frames;
// one owner per 10 routines, as a battle's enemies and towers own a few each.
void BM_RoutinesResumed(benchmark::State& state) {
  const int count = int(state.range(0)), every = int(state.range(1));
  eng::Engine engine;
  std::vector<Owner*> owners;
  for (int i = 0; i < count / 10; ++i)
    owners.push_back(engine.CreateObject("Owner")->AddComponent<Owner>());
  for (int i = 0; i < count; ++i)
    owners[size_t(i / 10)]->StartRoutine(owners[size_t(i / 10)]->Wake(i % every, every));
  for (int i = 0; i < every + 2; ++i) engine.Step();
  auto wakes = [&] {
    int n = 0;
    for (Owner* o : owners) n += o->wakes;
    return n;
  };
  int wakesBefore = wakes();
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) engine.Step();
  Report(state, bench::AllocationCounter::count() - before, wakes() - wakesBefore);
}
BENCHMARK(BM_RoutinesResumed)
    ->ArgNames({"routines", "every"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 30})
    ->Unit(benchmark::kMicrosecond);

// 10k routines waiting game time (0.25 s to 2 s), as spawners, reloads and builds do.
void BM_RoutinesWaitingSeconds(benchmark::State& state) {
  eng::Engine engine;
  std::vector<Owner*> owners;
  for (int i = 0; i < 1000; ++i) {
    Owner* o = engine.CreateObject("Owner")->AddComponent<Owner>();
    owners.push_back(o);
    for (int k = 0; k < 10; ++k) o->StartRoutine(o->Sleep(0.25f + float((i + k) % 8) * 0.25f));
  }
  for (int i = 0; i < 130; ++i) engine.Step();
  uint64_t before = bench::AllocationCounter::count();
  int wakesBefore = 0;
  for (Owner* o : owners) wakesBefore += o->wakes;
  for (auto _ : state) engine.Step();
  int wakes = -wakesBefore;
  for (Owner* o : owners) wakes += o->wakes;
  Report(state, bench::AllocationCounter::count() - before, wakes);
}
BENCHMARK(BM_RoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);

// Destroying objects that own routines while 10k others wait: each destroyed component
// stops its routines and cancels its calls.
void BM_DestroyAmongRoutines(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    Owner* o = engine.CreateObject("Waiting")->AddComponent<Owner>();
    for (int k = 0; k < 10; ++k) o->StartRoutine(o->Sleep(1000));
  }
  engine.Step();
  const int perFrame = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<eng::GameObject*> doomed;
    for (int i = 0; i < perFrame; ++i) {
      eng::GameObject* g = engine.CreateObject("Enemy");
      Owner* o = g->AddComponent<Owner>();
      o->StartRoutine(o->Sleep(1000));
      o->InvokeRepeating("Search", 0.5f, 0.5f, [o] { ++o->wakes; });
      doomed.push_back(g);
    }
    state.ResumeTiming();
    for (eng::GameObject* g : doomed) engine.Destroy(g);
    engine.Step();
  }
  state.counters["destroyed_per_frame"] = double(perFrame);
}
BENCHMARK(BM_DestroyAmongRoutines)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

class Caller : public eng::Component {
 public:
  int calls = 0;
};

// 1k repeating scheduled calls; range(0) is the period in frames.
void BM_ScheduledRepeating(benchmark::State& state) {
  const float period = float(state.range(0)) / 60.f;
  eng::Engine engine;
  std::vector<Caller*> callers;
  for (int i = 0; i < 1000; ++i) {
    Caller* c = engine.CreateObject("Tower")->AddComponent<Caller>();
    callers.push_back(c);
    c->InvokeRepeating("Search", float(i % 30) / 60.f, period, [c] { ++c->calls; });
  }
  for (int i = 0; i < 40; ++i) engine.Step();
  auto calls = [&] {
    int n = 0;
    for (Caller* c : callers) n += c->calls;
    return n;
  };
  int callsBefore = calls();
  uint64_t before = bench::AllocationCounter::count();
  for (auto _ : state) engine.Step();
  uint64_t allocations = bench::AllocationCounter::count() - before;
  state.counters["calls_per_frame"] =
      benchmark::Counter(double(calls() - callsBefore), benchmark::Counter::kAvgIterations);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScheduledRepeating)
    ->ArgName("period_frames")
    ->Arg(1)
    ->Arg(30)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
