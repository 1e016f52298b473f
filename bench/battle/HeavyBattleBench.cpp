// The heavy battle (about 300 enemies, 40 top-level towers firing, the HUD and a panel):
// one simulated frame, and one frame simulated and drawn at two output sizes with SDL's
// software renderer and with the renderer SDL picks for a window. Frame times are
// reported as median and 99th percentile of single frames, with the draw calls and
// texture switches of the last frame drawn.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/HeavyBattle.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/TempFolder.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/input/Input.h"

namespace {

enum class Output { none, headless, windowSoftware, windowPicked };

struct Heavy {
  bench::TempFolder folder{"heavy"};
  std::unique_ptr<Application> app;
};

std::unique_ptr<Heavy> OpenHeavy(Output output, int w, int h, std::string* error) {
  auto heavy = std::make_unique<Heavy>();
  heavy->folder.Write("settings.json", R"({"network_time": {"url": ""}})");
  CommandLine command;
  command.headless = output == Output::none || output == Output::headless;
  command.dataDir = (heavy->folder.path() / "data").string();
  command.settingsFile = (heavy->folder.path() / "settings.json").string();
  command.seed = 1;
  command.width = w;
  command.height = h;
  std::filesystem::create_directories(command.dataDir);
  if (command.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, output == Output::windowSoftware ? "software" : "");
  eng::Log::SetQuiet(true);
  eng::Input::Reset();
  heavy->app = std::make_unique<Application>(command);
  if (!heavy->app->Start(error) || !HeavyBattle::Open(*heavy->app, error)) return nullptr;
  return heavy;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void RunFrames(benchmark::State& state, Output output, int w, int h) {
  std::string error;
  auto heavy = OpenHeavy(output, w, h, &error);
  if (!heavy) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool draw = output != Output::none;
  std::vector<double> ms;
  const uint64_t allocsBefore = bench::AllocationCounter::count();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    heavy->app->Frame(draw);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1e3);
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["allocs_per_frame"] =
      double(bench::AllocationCounter::count() - allocsBefore) / double(state.iterations());
  if (draw) {
    const eng::Renderer::FrameStats f = heavy->app->renderer()->frameStats();
    state.counters["submissions"] = f.submissions;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["texture_switches"] = f.textureSwitches;
  }
  eng::Log::SetQuiet(false);
}

void BM_HeavyBattleSimFrame(benchmark::State& state) {
  RunFrames(state, Output::none, 0, 0);
}
void BM_HeavyBattleDrawnFrame(benchmark::State& state, Output output) {
  RunFrames(state, output, int(state.range(0)), int(state.range(1)));
}

BENCHMARK(BM_HeavyBattleSimFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Each output at the two sizes of the budgets.
const bool registered = [] {
  const std::pair<const char*, Output> outputs[] = {{"headless", Output::headless},
                                                    {"window_software", Output::windowSoftware},
                                                    {"window_picked", Output::windowPicked}};
  for (const auto& [name, output] : outputs)
    benchmark::RegisterBenchmark((std::string("BM_HeavyBattleDrawnFrame/") + name).c_str(),
                                 BM_HeavyBattleDrawnFrame, output)
        ->Args({1280, 720})
        ->Args({1920, 1080})
        ->Iterations(300)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
