/*
 * Benchmarks whole frames of the running game. RunFrames starts an application in a temporary
 * folder, lets the caller's opener bring it to the wanted state, then times each Frame call and
 * reports percentiles, allocations and, when drawing, renderer counters. RegisterDrawnOutputs sets
 * up such runs for three outputs at two sizes.
 */
#include "bench/battle/DrawnFrames.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/TempFolder.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/input/Input.h"

namespace bench {
namespace {

// Picks the nearest sample without interpolating. For 100 samples and p = 0.99, 0.99 * 99 + 0.5 =
// 98.51 gives index 98. The vector is taken by value, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Members are destroyed in reverse order, so the application goes before the folder that holds its
// data and settings.
struct OpenGame {
  TempFolder folder{"drawn"};
  std::unique_ptr<Application> app;
};

// The game started at w x h on the output; null (error set) when it cannot.
std::unique_ptr<OpenGame> StartGame(Output output, int w, int h, std::string& error) {
  auto game = std::make_unique<OpenGame>();
  game->folder.Write("settings.json", R"({"network_time": {"url": ""}})");
  CommandLine command;
  command.headless = output == Output::none || output == Output::headless;
  command.dataDir = (game->folder.path() / "data").string();
  command.settingsFile = (game->folder.path() / "settings.json").string();
  // A fixed seed keeps the random choices comparable between runs.
  command.seed = 1;
  command.width = w;
  command.height = h;
  std::filesystem::create_directories(command.dataDir);
  if (command.headless) {
    // The last argument 0 keeps a driver already set in the environment. Both variables have to be
    // in place before the application starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // The software outputs are the game's own CPU renderer; the renderer SDL picks is the
  // accelerated one, with the driver hint cleared (an empty name matches no driver).
  command.gpuRenderer = output == Output::windowPicked;
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  eng::Log::SetQuiet(true);
  eng::Input::Reset();
  game->app = std::make_unique<Application>(command);
  if (!game->app->Start(&error)) return nullptr;
  return game;
}

}  // namespace

void RunFrames(benchmark::State& state, Output output, int w, int h, const Opener& open) {
  std::string error;
  // Starting and opening happen before the loop, so neither counts towards the frame times.
  auto game = StartGame(output, w, h, error);
  if (!game || !open(*game->app, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const bool draw = output != Output::none;
  std::vector<double> ms;
  // Taken after opening, so the allocations of loading are left out of the average per frame.
  const uint64_t allocsBefore = AllocationCounter::count();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game->app->Frame(draw);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Hands over the measured time itself, which takes effect through UseManualTime in the
    // registration; storing the sample falls outside the measured span.
    state.SetIterationTime(s);
    ms.push_back(s * 1e3);
  }
  state.counters["median_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["allocs_per_frame"] =
      double(AllocationCounter::count() - allocsBefore) / double(state.iterations());
  // The counters are read once, after the loop, and are not averaged over the run.
  if (draw) {
    const eng::Renderer::FrameStats f = game->app->renderer()->frameStats();
    state.counters["submissions"] = f.submissions;
    state.counters["draw_calls"] = f.drawCalls;
    state.counters["texture_switches"] = f.textureSwitches;
  }
  eng::Log::SetQuiet(false);
}

// The name "battle" would give "battle/headless", "battle/window_software" and
// "battle/window_picked", each run at 1280x720 and 1920x1080. The callback is captured by copy
// because the benchmarks run after this function has returned.
void RegisterDrawnOutputs(const std::string& name, int frames,
                          const std::function<void(benchmark::State&, Output)>& run) {
  const std::pair<const char*, Output> outputs[] = {{"headless", Output::headless},
                                                    {"window_software", Output::windowSoftware},
                                                    {"window_picked", Output::windowPicked}};
  for (const auto& [kind, output] : outputs)
    benchmark::RegisterBenchmark((name + "/" + kind).c_str(),
                                 [run, output = output](benchmark::State& s) { run(s, output); })
        ->Args({1280, 720})
        ->Args({1920, 1080})
        ->Iterations(frames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
