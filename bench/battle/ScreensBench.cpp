// The two busiest screens outside a battle, drawn: the level map with every level won with
// all its stars (every button, star and lock drawn), and the shop on each of its groups.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/battle/DrawnFrames.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "screens/Shop.h"
#include "services/TheAdsManager.h"
#include "ui/TheUIManager.h"

namespace {

using bench::Output;
using SCENE = TheUIManager::MySceneManager::SCENE;

// Upper limit for each of the two waits in OpenLevelMap separately, so a scene that never comes up
// ends in an error message instead of an endless loop.
constexpr int kSetupFrames = 600;
constexpr int kSettleFrames = 240;  // fades and list animations over

// The constant true lets an opener end with "return Steps(...)" once nothing more can fail.
bool Steps(Application& app, int frames) {
  for (int i = 0; i < frames; ++i) app.Frame(false);
  return true;
}

bool OpenLevelMap(Application& app, std::string* error) {
  for (int i = 0; i < kSetupFrames && !TheDataManager::GetInstance(); ++i) app.Frame(false);
  TheDataManager* data = TheDataManager::GetInstance();
  TheUIManager* ui = TheUIManager::GetInstance();
  if (!data || !ui) {
    *error = "the start scene did not come up";
    return false;
  }
  ThePlayerData& profile = data->PLAYER_DATA;
  auto& stars = profile.thisLevelStarManager.LIST_LEVEL_STAR;
  // Replaces whatever list the profile held with one entry per campaign level, so the count always
  // matches the campaign's length.
  stars.assign(size_t(ThePlayerData::iCAMPAIGN_LEVELS()), {3, 3, 3});
  profile.iCurrentLevel = ThePlayerData::iCAMPAIGN_LEVELS() - 1;
  profile.isStatingGameGift = true;
  TheAdsManager::bShowOneTime = true;  // no interstitial over the map
  // The profile and the ad flag are set before this request, so they are in place for anything
  // that reads them while the map opens.
  ui->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);
  for (int i = 0; i < kSetupFrames && app.engine().scenes().activeScene() != "LevelSelection"; ++i)
    app.Frame(false);
  if (app.engine().scenes().activeScene() != "LevelSelection") {
    *error = "the level map did not open";
    return false;
  }
  // The first run lets the map finish opening before the panels are hidden; the second keeps what
  // the hiding sets off out of the timed frames.
  Steps(app, kSettleFrames);
  ui->HideAll();
  return Steps(app, kSettleFrames);
}

bool OpenShop(Application& app, std::string_view group, std::string* error) {
  // On failure the reason is already in error, written by OpenLevelMap.
  if (!OpenLevelMap(app, error)) return false;
  Shop::Open(group);
  return Steps(app, kSettleFrames);
}

// The lambda runs while the program's static objects are initialized, so the benchmarks are
// registered before main starts.
const bool registered = [] {
  bench::RegisterDrawnOutputs(
      "BM_LevelMapDrawnFrame", 120, [](benchmark::State& state, Output output) {
        bench::RunFrames(state, output, int(state.range(0)), int(state.range(1)), OpenLevelMap);
      });
  // The group is captured by value because the benchmark runs long after this loop has ended.
  for (std::string_view group : {Shop::GOLD, Shop::GEM, Shop::POWER_UP, Shop::VIP})
    bench::RegisterDrawnOutputs("BM_ShopDrawnFrame/" + std::string(group), 120,
                                [group](benchmark::State& state, Output output) {
                                  bench::RunFrames(state, output, int(state.range(0)),
                                                   int(state.range(1)),
                                                   [group](Application& app, std::string* error) {
                                                     return OpenShop(app, group, error);
                                                   });
                                });
  return true;
}();

}  // namespace
