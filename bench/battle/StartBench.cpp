// The content check every start runs before the first scene: every shipped content file
// read, parsed and cross-checked, each picture to its root element. A window start runs it
// while the window opens; a headless one (the simulator's) waits for it.
#include <benchmark/benchmark.h>

#include "app/ContentTypes.h"
#include "engine/ContentPath.h"
#include "engine/resources/ContentChecker.h"
#include "engine/resources/Resources.h"

namespace {

void BM_StartContentCheck(benchmark::State& state) {
  ContentTypes::RegisterAll();
  for (auto _ : state) {
    eng::Resources::Clear();  // the catalog records the level checks read, as at start
    const auto errors = eng::ContentChecker::CheckAll(eng::ContentPath(), ContentTypes::Required(),
                                                      eng::ArtCheck::Depth::root);
    if (!errors.empty()) return state.SkipWithError(errors.front().c_str());
  }
  eng::Resources::Clear();
}
BENCHMARK(BM_StartContentCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
