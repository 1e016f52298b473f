// Content loading: an object template with 50 children, and the shipped catalog.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/TempFolder.h"
#include "data/BattleMissionData.h"
#include "data/CatalogTypes.h"
#include "data/DailyGiftData.h"
#include "data/EnemyData.h"
#include "data/EnemyMissionData.h"
#include "data/IapGemData.h"
#include "data/InfoGame.h"
#include "data/PowerUpData.h"
#include "data/PowerUpMissionData.h"
#include "data/TowerData.h"
#include "data/TowerUpgradeItemData.h"
#include "data/UpgradeData.h"
#include "data/VipData.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"

namespace {

// A unit template as a tower or a boss is authored: a root with a sprite and a box, and
// 50 named parts with sprites; every fifth part has a label, every tenth a circle, every
// 25th an emitter.
std::string UnitTemplate() {
  std::ostringstream j;
  j << R"({"template": {"name": "Unit50", "components": [)"
    << R"({"type": "SpriteRenderer", "sprite": "ui/icon_gold.svg", "size": [1, 1]},)"
    << R"({"type": "BoxCollider2D", "size": [1, 1]}], "children": [)";
  for (int i = 0; i < 50; ++i) {
    j << (i ? "," : "") << R"({"name": "Part_)" << i << R"(", "position": [)" << i * 0.1
      << R"(, 0.5, 0], "rotation": )" << i * 7 << R"(, "components": [)"
      << R"({"type": "SpriteRenderer", "sprite": "ui/icon_gem.svg", "size": [0.4, 0.4],)"
      << R"( "color": [1, 0.8, 0.6, 1], "sortingOrder": )" << i << "}";
    if (i % 5 == 0) j << R"(, {"type": "TextLabel", "text": "Lv 1", "size": 0.3})";
    if (i % 10 == 0) j << R"(, {"type": "CircleCollider2D", "radius": 0.2})";
    if (i % 25 == 0)
      j << R"(, {"type": "ParticleEmitter", "rateOverTime": 20, "maxParticles": 40})";
    j << "]}";
  }
  j << "]}}";
  return j.str();
}

// Points the content path at a folder holding only the unit template while it lives.
class UnitContent {
 public:
  UnitContent() : previous_(eng::ContentPath()) {
    eng::EngineComponents::Register();
    folder_.Write("Bench/Unit50.json", UnitTemplate());
    eng::SetContentPath(folder_.path().string());
    eng::Resources::Clear();
  }
  ~UnitContent() {
    eng::Resources::Clear();
    eng::SetContentPath(previous_);
  }

 private:
  bench::TempFolder folder_{"content"};
  std::string previous_;
};

void BM_TemplateParse(benchmark::State& state) {
  UnitContent content;
  for (auto _ : state) {
    eng::Resources::Clear();
    if (!eng::Resources::LoadTemplate("Bench/Unit50")) return state.SkipWithError("bad template");
  }
}
BENCHMARK(BM_TemplateParse)->Unit(benchmark::kMicrosecond);

// Cloning into the scene: one creation batch with every creation hook. The clone is
// destroyed outside the timing.
void BM_TemplateInstantiate(benchmark::State& state) {
  UnitContent content;
  eng::Engine engine;
  auto unit = eng::Resources::LoadTemplate("Bench/Unit50");
  if (!unit) return state.SkipWithError("bad template");
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = bench::AllocationCounter::count();
    eng::GameObject* clone = unit->Instantiate();
    allocations += bench::AllocationCounter::count() - before;
    state.PauseTiming();
    engine.Destroy(clone);
    engine.Step();
    state.ResumeTiming();
  }
  state.counters["allocs_per_clone"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMicrosecond);

const char* const kCatalogFiles[] = {"BattleMissionData",    "DailyGiftData",      "EnemyData",
                                     "EnemyMissionData",     "IapGemData",         "InfoGame",
                                     "PowerUpData",          "PowerUpMissionData", "TowerData",
                                     "TowerUpgradeItemData", "UpgradeData",        "VipData"};

template <class T>
bool Load(const char* name) {
  return eng::Resources::LoadAssets<T>(std::string("catalog/") + name) != nullptr;
}

// Every catalog asset file read through the declared fields, from disk, as start-up does.
void BM_CatalogLoad(benchmark::State& state) {
  CatalogTypes::Register();
  int64_t bytes = 0;
  for (const char* name : kCatalogFiles) {
    std::ifstream in(eng::ContentPath() + "/catalog/" + name + ".json", std::ios::binary);
    in.seekg(0, std::ios::end);
    bytes += int64_t(in.tellg());
  }
  for (auto _ : state) {
    eng::Resources::Clear();
    bool ok = Load<BattleMissionData>("BattleMissionData") &&
              Load<DailyGiftData>("DailyGiftData") && Load<EnemyData>("EnemyData") &&
              Load<EnemyMissionData>("EnemyMissionData") && Load<IapGemData>("IapGemData") &&
              Load<InfoGame>("InfoGame") && Load<PowerUpData>("PowerUpData") &&
              Load<PowerUpMissionData>("PowerUpMissionData") && Load<TowerData>("TowerData") &&
              Load<TowerUpgradeItemData>("TowerUpgradeItemData") &&
              Load<UpgradeData>("UpgradeData") && Load<VipData>("VipData");
    if (!ok) return state.SkipWithError("a catalog file does not load");
  }
  eng::Resources::Clear();
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMicrosecond);

// The JSON parsing alone of the same files, from memory: the rest of the load above is
// the file reads and the field readers.
void BM_CatalogJsonParse(benchmark::State& state) {
  std::vector<std::string> texts;
  int64_t bytes = 0;
  for (const char* name : kCatalogFiles) {
    std::ifstream in(eng::ContentPath() + "/catalog/" + name + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
    bytes += int64_t(texts.back().size());
  }
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(nlohmann::json::parse(t));
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CatalogJsonParse)->Unit(benchmark::kMicrosecond);

}  // namespace
