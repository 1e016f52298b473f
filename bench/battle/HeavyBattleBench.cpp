// The heavy battle (about 300 enemies, 40 top-level towers firing, the HUD and a panel):
// one simulated frame, and one frame simulated and drawn at two output sizes with the
// game's CPU renderer and with SDL's accelerated renderer for a window. Frame times are
// reported as median and 99th percentile of single frames, with the draw calls and
// texture switches of the last frame drawn.
#include <benchmark/benchmark.h>

#include "app/HeavyBattle.h"
#include "bench/battle/DrawnFrames.h"

namespace {

using bench::Output;

bool OpenHeavy(Application& app, std::string* error) {
  return HeavyBattle::Open(app, error);
}

void BM_HeavyBattleSimFrame(benchmark::State& state) {
  bench::RunFrames(state, Output::none, 0, 0, OpenHeavy);
}

BENCHMARK(BM_HeavyBattleSimFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
const bool registered = [] {
  bench::RegisterDrawnOutputs(
      "BM_HeavyBattleDrawnFrame", 300, [](benchmark::State& state, Output output) {
        bench::RunFrames(state, output, int(state.range(0)), int(state.range(1)), OpenHeavy);
      });
  return true;
}();

}  // namespace
