// A whole battle through the real Gameplay scene, as `redoubt sim` plays it: the frames a
// machine can simulate per second with a bot building and upgrading towers.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Simulator.h"

namespace {

void BM_SimulatedBattle(benchmark::State& state, const char* bot) {
  Simulator::Options o;
  o.level = int(state.range(0));
  o.bot = bot;
  o.seed = 1;
  int64_t frames = 0;
  double gameSeconds = 0;
  for (auto _ : state) {
    std::string error;
    auto r = Simulator::Run(o, &error);
    if (!r) {
      state.SkipWithError(error.c_str());
      return;
    }
    frames += r->frames;
    gameSeconds += r->gameSeconds;
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_SimulatedBattle, greedy, "greedy")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SimulatedBattle, none, "none")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
