// Soak: one process plays the campaign level after level through the real scenes (the
// level map, the battle with the greedy bot, its result, back to the map), with random
// taps and pop-ups opened and closed between battles. The log has no error line, resident
// memory stays flat, and the profile read back from disk is the one that was played.
// REDOUBT_SOAK_SECONDS sets the game time to play (twenty minutes by default; an hour for the
// long run); the figures line reports it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Simulator.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/TheLevel.h"
#include "data/PlayerDataFile.h"
#include "data/TheDataManager.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "ui/TheUIManager.h"

namespace {

namespace fs = std::filesystem;
using SCENE = TheUIManager::MySceneManager::SCENE;
using POP_UP = TheUIManager::POP_UP;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class F>
bool StepUntil(Application& app, F done, int limit = 3000) {
  for (int i = 0; i < limit && !done(); ++i) app.Frame(false);
  return done();
}

TEST(Soak, CampaignThroughTheRealScenesStaysFlatAndSavesWhatWasPlayed) {
  const char* env = std::getenv("REDOUBT_SOAK_SECONDS");
  const double wanted = env ? std::atof(env) : 1200;
  const fs::path dir = fs::temp_directory_path() / ("redoubt-soak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "settings.json")
      << R"({"network_time": {"url": ""}, "device": {"offline": true}})";
  std::string error;
  auto command = CommandLine::Parse({"--headless", "--data-dir", (dir / "data").string(),
                                     "--settings", (dir / "settings.json").string(), "--seed", "7"},
                                    &error);
  ASSERT_TRUE(command) << error;
  std::vector<std::string> errors;
  eng::Log::SetSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Error) errors.emplace_back(line);
  });

  std::vector<long> memory;
  double played = 0;
  int battles = 0, victories = 0;
  nlohmann::json profile;
  {
    eng::Input::Reset();
    Application app(*command);
    ASSERT_TRUE(app.Start(&error)) << error;
    ASSERT_TRUE(StepUntil(
        app, [] { return TheDataManager::GetInstance() && TheUIManager::GetInstance(); }));
    TheUIManager* ui = TheUIManager::GetInstance();
    TheDataManager* data = TheDataManager::GetInstance();
    auto inScene = [&](const char* name) { return app.engine().scenes().activeScene() == name; };
    int levels = 0;  // the campaign's levels run from 1 without a gap
    while (fs::exists(fs::path(eng::ContentPath()) / "Levels" /
                      ("Level_" + std::to_string(levels + 1) + ".json")))
      ++levels;
    ASSERT_GT(levels, 0);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
    const POP_UP popups[] = {POP_UP::setting, POP_UP::shop, POP_UP::about_us, POP_UP::daily_gift};

    while (played < wanted) {
      SCOPED_TRACE("battle " + std::to_string(battles + 1));
      // The level map, poked at as a restless player does.
      ui->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);
      ASSERT_TRUE(StepUntil(
          app, [&] { return inScene("LevelSelection") && !ui->SCENE_MANAGER.isLoadingScene; }));
      for (int i = 0; i < 4; ++i) {
        eng::Input::InjectTap({x(random), y(random)});
        for (int f = 0; f < 5; ++f) app.Frame(false);
      }
      ui->Show(popups[battles % std::size(popups)]);
      for (int f = 0; f < 20; ++f) app.Frame(false);
      eng::Input::InjectBack();
      for (int f = 0; f < 10; ++f) app.Frame(false);
      ui->HideAll();
      for (int f = 0; f < 10; ++f) app.Frame(false);
      // The next level, handed over as the level map does.
      const int level = battles % levels + 1;
      data->PLAYER_DATA.iCurrentLevel = level - 1;
      data->PLAYER_DATA.eStarMode = TheEnumManager::STAR::white;
      data->OBJ_CURRENT_LEVEL_PREFAB.path = "Levels/Level_" + std::to_string(level);
      ui->SCENE_MANAGER.OpenScene(SCENE::Gameplay);
      ASSERT_TRUE(StepUntil(app, [&] {
        const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
        return inScene("Gameplay") && game && TheLevel::GetInstance() &&
               game->thisGameStatus.eGAME_STATUS() !=
                   MainCode_Gameplay::GameStatus::GAME_STATUS::loading;
      }));
      const double start = eng::Time::time();
      ASSERT_TRUE(Simulator::PlayRunningBattle(app, "greedy", &error)) << error;
      played += eng::Time::time() - start;
      victories += MainCode_Gameplay::GetInstance()->thisGameStatus.eGAME_STATUS() ==
                   MainCode_Gameplay::GameStatus::GAME_STATUS::victory;
      ++battles;
      for (int f = 0; f < 180; ++f) app.Frame(false);  // the result pop-up reveals itself
      memory.push_back(ResidentKiB());
    }
    const auto& p = data->PLAYER_DATA;
    profile = {{"killed", p.thisGameStatistic._iCountKilledEnemy},
               {"missed", p.thisGameStatistic._iCountMissedEnemy},
               {"gem", p.iPlayerGem},
               {"gold", p.iPlayerGold},
               {"levels", p.thisLevelStarManager.LIST_LEVEL_STAR.size()}};
  }  // the end of the run saves
  eng::Log::SetSink(nullptr);

  EXPECT_TRUE(errors.empty()) << errors.front();
  // Flat: after the first two battles have filled the caches, the rest grow by little.
  ASSERT_GE(memory.size(), 2u);
  const long warm = memory[std::min<size_t>(1, memory.size() - 1)];
  const long peak = *std::max_element(memory.begin(), memory.end());
  EXPECT_LT(peak - warm, 32 * 1024)
      << "resident memory grew from " << warm << " to " << peak << " KiB";
  // The profile on disk is what was played.
  PlayerDataFile file((dir / "data/PlayerData.xml").string(),
                      TheEncryptionManager(eng::Settings::GetString("/save/key")));
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->thisGameStatistic._iCountKilledEnemy, profile["killed"].get<int>());
  EXPECT_EQ(loaded->thisGameStatistic._iCountMissedEnemy, profile["missed"].get<int>());
  EXPECT_EQ(loaded->iPlayerGem, profile["gem"].get<int>());
  EXPECT_EQ(loaded->iPlayerGold, profile["gold"].get<int>());
  EXPECT_EQ(loaded->thisLevelStarManager.LIST_LEVEL_STAR.size(), profile["levels"].get<size_t>());
  EXPECT_GT(profile["killed"].get<int>(), 0);

  std::string curve;
  for (long kib : memory) curve += (curve.empty() ? "" : " ") + std::to_string(kib / 1024);
  std::cout << "[figures] soak game seconds " << int(played) << ", battles " << battles
            << ", victories " << victories << ", resident MiB after each battle " << curve << "\n";
  fs::remove_all(dir);
}

}  // namespace
