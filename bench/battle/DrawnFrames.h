#pragma once
// What the drawn-frame benchmarks share: the game opened in a private data folder with one
// of the outputs, and frames timed one by one (median, 99th percentile, allocations, and the
// last frame's submissions, draw calls and texture switches).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/Application.h"

namespace bench {

enum class Output { none, headless, windowSoftware, windowPicked };

// Opens what is measured once the game has started: false with the reason when it cannot.
using Opener = std::function<bool(Application&, std::string*)>;

// Times each iteration's frame (drawn unless the output is none) after open.
void RunFrames(benchmark::State& state, Output output, int w, int h, const Opener& open);

// Registers name/<output>/<w>/<h> for the three drawn outputs at the budgets' two sizes.
void RegisterDrawnOutputs(const std::string& name, int frames,
                          const std::function<void(benchmark::State&, Output)>& run);

}  // namespace bench
