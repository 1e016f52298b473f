// Soak: one process plays the campaign level after level through the real scenes (the
// level map, the battle with the greedy bot, its result pop-up and the button a player
// taps there), with random taps and pop-ups opened and closed between battles, and the
// advertisements the game shows on the way closed as a player closes them. The log has no
// error line, resident memory stays flat, and the profile read back from disk holds what
// was played. REDOUBT_SOAK_SECONDS sets the game time to play (the default crosses the
// first interstitial a few battles in; an hour for the long run); the figures line
// reports it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Simulator.h"
#include "battle/flow/BattleState.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/ThePlayer.h"
#include "core/TheEventManager.h"
#include "data/MyMath.h"
#include "data/PlayerDataFile.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/ContentPath.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "services/AdCard.h"
#include "ui/Popup.h"
#include "ui/TheUIManager.h"

namespace {

namespace fs = std::filesystem;
using SCENE = TheUIManager::MySceneManager::SCENE;
using POP_UP = TheUIManager::POP_UP;
using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;

// The memory the game holds: resident pages, or under AddressSanitizer the heap in use,
// since freed blocks wait in its quarantine (a quarter of a gigabyte) before they return.
// gcc says so by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define REDOUBT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define REDOUBT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(REDOUBT_ADDRESS_SANITIZER)
// The sanitizer runtime's own count (gcc ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
constexpr const char* kMemory = "heap MiB in use";
long MemoryKiB() {
  return long(__sanitizer_get_current_allocated_bytes() / 1024);
}
#else
constexpr const char* kMemory = "resident MiB";
long MemoryKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

// What one battle came to, as the battle itself shows it.
struct Battle {
  int level = 0;
  GAME_STATUS status = GAME_STATUS::loading;
  int hearts = 0, startHearts = 0, waves = 0, gold = 0;
  double seconds = 0;
  bool operator==(const Battle&) const = default;
};

void PrintTo(const Battle& b, std::ostream* out) {
  *out << "level " << b.level << " " << eng::EnumName(b.status) << ", hearts " << b.hearts << " of "
       << b.startHearts << ", waves " << b.waves << ", gold " << b.gold << ", " << b.seconds
       << " s";
}

// Enemies gone from the map, killed or through to the base, counted apart from the profile.
struct Departures {
  int count = 0;
  Departures() { TheEventManager::OnEnemyDetroyed.Subscribe(this, &Departures::Handle); }
  ~Departures() { TheEventManager::OnEnemyDetroyed.Unsubscribe(this, &Departures::Handle); }
  Departures(const Departures&) = delete;
  Departures& operator=(const Departures&) = delete;
  void Handle(Enemy*) { ++count; }
};

// One headless game on a data folder of its own, driven the way a player drives it.
class Campaign {
 public:
  explicit Campaign(const std::string& name) {
    dir_ = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "settings.json")
        << R"({"network_time": {"url": ""}, "device": {"offline": true}})";
  }
  ~Campaign() {
    app_.reset();
    fs::remove_all(dir_);
  }
  Campaign(const Campaign&) = delete;
  Campaign& operator=(const Campaign&) = delete;

  void Start() {
    std::string error;
    auto command =
        CommandLine::Parse({"--headless", "--data-dir", (dir_ / "data").string(), "--settings",
                            (dir_ / "settings.json").string(), "--seed", "7"},
                           &error);
    ASSERT_TRUE(command) << error;
    eng::Input::Reset();
    app_ = std::make_unique<Application>(*command);
    ASSERT_TRUE(app_->Start(&error)) << error;
    ASSERT_TRUE(
        StepUntil([] { return TheDataManager::GetInstance() && TheUIManager::GetInstance(); }));
    ui_ = TheUIManager::GetInstance();
    data_ = TheDataManager::GetInstance();
    ui_->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);  // the menu's Play
    ASSERT_TRUE(OnTheMap());
  }
  // Ends the run, which saves.
  void Stop() { app_.reset(); }

  template <class F>
  bool StepUntil(F done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); ++i) app_->Frame(false);
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_->Frame(false);
  }
  bool InScene(const char* name) { return app_->engine().scenes().activeScene() == name; }
  bool OnTheMap() {
    return StepUntil(
        [&] { return InScene("LevelSelection") && !ui_->SCENE_MANAGER.isLoadingScene; });
  }

  // An advertisement takes every tap: a player waits for its close button and taps it.
  void CloseAdvertisement() {
    const AdCard* ad = AdCard::Current();
    if (!ad || !ad->isShowing()) return;
    ASSERT_TRUE(StepUntil([&] { return ad->canClose(); }, 60 * 60));
    ASSERT_TRUE(eng::EventSystem::ClickByPath("AdCard/Screen/Panel/buClose"));
    Frames(2);
    ASSERT_FALSE(ad->isShowing());
  }

  // The level map, poked at as a restless player does, then left for the level's battle,
  // handed over as the level map does.
  void VisitMapAndOpen(int level, std::mt19937* random, int visit) {
    ASSERT_TRUE(OnTheMap());
    CloseAdvertisement();
    if (random) {
      std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
      for (int i = 0; i < 4; ++i) {
        eng::Input::InjectTap({x(*random), y(*random)});
        Frames(5);
      }
      const POP_UP popups[] = {POP_UP::setting, POP_UP::shop, POP_UP::about_us, POP_UP::daily_gift};
      ui_->Show(popups[visit % std::size(popups)]);
      Frames(20);
      eng::Input::InjectBack();
      Frames(10);
      ui_->HideAll();
      Frames(10);
      // A tap that left the map (a screen of the bar, a level's Play) is undone by the map.
      if (!InScene("LevelSelection")) ui_->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);
      ASSERT_TRUE(OnTheMap());
      CloseAdvertisement();
    }
    data_->PLAYER_DATA.iCurrentLevel = level - 1;
    data_->PLAYER_DATA.eStarMode = TheEnumManager::STAR::white;
    data_->OBJ_CURRENT_LEVEL_PREFAB.path = "Levels/Level_" + std::to_string(level);
    ui_->SCENE_MANAGER.OpenScene(SCENE::Gameplay);
  }

  // The battle now opening, played by the bot to its end.
  Battle Play(const char* bot = "greedy") {
    Battle b;
    const bool ready = StepUntil([&] {
      const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
      // A replay opens a new battle scene over the one that ended.
      return !played_ && InScene("Gameplay") && game && TheLevel::GetInstance() &&
             TheLevel::GetInstance()->thisPlayer &&
             game->thisGameStatus.eGAME_STATUS() != GAME_STATUS::loading;
    });
    EXPECT_TRUE(ready) << "the battle did not open";
    if (!ready) return b;
    const TheLevel* level = TheLevel::GetInstance();
    b.level = level->iCurrentLevel() + 1;
    b.startHearts = level->thisPlayer->iHEART();
    const double start = eng::Time::time();
    std::string error;
    EXPECT_TRUE(Simulator::PlayRunningBattle(*app_, bot, &error)) << error;
    MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
    played_ = game;
    b.status = game ? game->thisGameStatus.eGAME_STATUS() : GAME_STATUS::loading;
    b.hearts = level->thisPlayer->iHEART();
    b.gold = level->thisPlayer->iMONEY();
    const BattleState* state = game ? game->gameObject().GetComponent<BattleState>() : nullptr;
    b.waves = state ? state->iWavesStarted() : 0;
    b.seconds = eng::Time::time() - start;
    return b;
  }

  // The result pop-up, left by the button a player taps there once it has revealed
  // itself and whatever opened over it (the rating request) is closed.
  void Leave(const char* button) {
    const std::string path = std::string("TheUIManager/Popups/") + button;
    bool clicked = false;
    StepUntil(
        [&] {
          if (clicked) return true;
          const auto& shown = ui_->LIST_SHOWING_POPUP;
          const Popup* top = shown.empty() ? nullptr : shown.back().get();
          if (top && top->ePopup != POP_UP::victory && top->ePopup != POP_UP::gameover) {
            // The rating request has no close button: "no" it is.
            eng::EventSystem::ClickByPath(top->buBack
                                              ? top->buBack->gameObject().Path()
                                              : top->gameObject().Path() + "/Panel/Content/buNo");
            return false;
          }
          return clicked = eng::EventSystem::ClickByPath(path);
        },
        600);
    ASSERT_TRUE(clicked) << path << eng::Automation::State()["ui"].dump()
                         << (AdCard::Current() && AdCard::Current()->isShowing()) << " "
                         << eng::Automation::State()["ads"].dump();
  }

  fs::path dir_;
  std::unique_ptr<Application> app_;
  TheUIManager* ui_ = nullptr;
  TheDataManager* data_ = nullptr;
  eng::Ref<MainCode_Gameplay> played_;  // the last battle played, until its scene goes
};

int CampaignLevels() {  // the campaign's levels run from 1 without a gap
  int levels = 0;
  while (fs::exists(fs::path(eng::ContentPath()) / "Levels" /
                    ("Level_" + std::to_string(levels + 1) + ".json")))
    ++levels;
  return levels;
}

TEST(Soak, CampaignThroughTheRealScenesStaysFlatAndSavesWhatWasPlayed) {
  const char* env = std::getenv("REDOUBT_SOAK_SECONDS");
  const double wanted = env ? std::atof(env) : 1500;
  std::vector<std::string> errors;
  eng::Log::SetSink([&](eng::Log::Level level, std::string_view line) {
    if (level == eng::Log::Level::Error) errors.emplace_back(line);
  });

  std::vector<long> memory;
  std::vector<Battle> battles;
  double played = 0;
  int replays = 0;
  Departures departures;
  nlohmann::json profile;
  Campaign game("redoubt-soak");
  ASSERT_NO_FATAL_FAILURE(game.Start());
  const int levels = CampaignLevels();
  ASSERT_GT(levels, 0);
  std::mt19937 random(7);
  int level = 1;
  bool replay = false;
  while (played < wanted) {
    SCOPED_TRACE("battle " + std::to_string(battles.size() + 1) + ", level " +
                 std::to_string(level));
    if (!replay) {
      ASSERT_NO_FATAL_FAILURE(game.VisitMapAndOpen(level, &random, int(battles.size())));
    }
    const Battle b = game.Play();
    ASSERT_NE(b.status, GAME_STATUS::loading);
    battles.push_back(b);
    played += b.seconds;
    game.Frames(180);  // the result pop-up reveals itself
    memory.push_back(MemoryKiB());
    // A lost level is tried again at once, as the game over pop-up offers (with an
    // interstitial over the new battle), then from the map.
    const bool won = b.status == GAME_STATUS::victory;
    if (won && TheLevel::GetInstance()->thisLevelConfig.isLastLevel) {
      ASSERT_NO_FATAL_FAILURE(game.Leave("victory/Panel/Content/buContinue"));
      ASSERT_TRUE(game.StepUntil([&] { return game.InScene("Complete"); }));
      game.ui_->SCENE_MANAGER.OpenScene(SCENE::LevelSelection);
    } else if (won) {
      ASSERT_NO_FATAL_FAILURE(game.Leave("victory/Panel/Content/buContinue"));
    } else if (!replay) {
      ASSERT_NO_FATAL_FAILURE(game.Leave("gameover/Panel/Content/buReplay"));
      replay = true;
      ++replays;
      continue;
    } else {
      ASSERT_NO_FATAL_FAILURE(game.Leave("gameover/Panel/Content/buLevelSelection"));
    }
    replay = false;
    // The next level the map opens: the first not yet won, or round again once all are.
    const int completed = game.data_->PLAYER_DATA.thisLevelStarManager.iTotalCompletedLevel();
    level = completed < levels ? completed + 1 : level % levels + 1;
  }
  ASSERT_TRUE(game.OnTheMap());
  const ThePlayerData& p = game.data_->PLAYER_DATA;
  profile = {{"killed", p.thisGameStatistic._iCountKilledEnemy},
             {"missed", p.thisGameStatistic._iCountMissedEnemy},
             {"gem", p.iPlayerGem},
             {"gold", p.iPlayerGold}};
  game.Stop();  // the end of the run saves
  eng::Log::SetSink(nullptr);

  EXPECT_TRUE(errors.empty()) << errors.front();
  // Flat: after the first two battles have filled the caches, the rest grow by little.
  ASSERT_GE(memory.size(), 2u);
  const long warm = memory[1];
  const long peak = *std::max_element(memory.begin(), memory.end());
  EXPECT_LT(peak - warm, 32 * 1024)
      << kMemory << " grew from " << warm / 1024 << " to " << peak / 1024;

  // The profile on disk holds what was played: every enemy that left the map is counted
  // as killed or missed, and every level won has at least the stars of its best victory.
  PlayerDataFile file((game.dir_ / "data/PlayerData.xml").string(),
                      TheEncryptionManager(eng::Settings::GetString("/save/key")));
  const auto loaded = file.Load();
  ASSERT_TRUE(loaded);
  const auto& stats = loaded->thisGameStatistic;
  EXPECT_GT(stats._iCountKilledEnemy, 0);
  EXPECT_EQ(stats._iCountKilledEnemy + stats._iCountMissedEnemy, departures.count);
  EXPECT_EQ(stats._iCountKilledEnemy, profile["killed"].get<int>());
  EXPECT_EQ(stats._iCountMissedEnemy, profile["missed"].get<int>());
  EXPECT_EQ(loaded->iPlayerGem, profile["gem"].get<int>());
  EXPECT_EQ(loaded->iPlayerGold, profile["gold"].get<int>());
  std::map<int, int> best;  // level index: stars
  int victories = 0;
  for (const Battle& b : battles)
    if (b.status == GAME_STATUS::victory) {
      ++victories;
      best[b.level - 1] = std::max(best[b.level - 1], MyMath::GetStar(b.startHearts, b.hearts));
    }
  const auto& stars = loaded->thisLevelStarManager.LIST_LEVEL_STAR;
  for (const auto& [index, count] : best) {
    ASSERT_LT(size_t(index), stars.size()) << "level " << index + 1;
    EXPECT_GE(stars[size_t(index)].iWhiteStar, count) << "level " << index + 1;
  }

  std::string curve;
  for (long kib : memory) curve += (curve.empty() ? "" : " ") + std::to_string(kib / 1024);
  std::cout << "[figures] soak game seconds " << int(played) << ", battles " << battles.size()
            << ", victories " << victories << ", replays " << replays << ", " << kMemory
            << " after each battle " << curve << "\n";
}

// Nothing a battle leaves behind changes the next: the same level on the same random
// stream comes out the same first in a run and after other battles, their result pop-ups
// and the interstitials on the way back to the map.
TEST(Soak, ALevelPlaysTheSameAfterOtherBattlesAsFirstInARun) {
  constexpr uint64_t kBattleSeed = 11;
  Campaign game("redoubt-carry");
  ASSERT_NO_FATAL_FAILURE(game.Start());
  std::vector<Battle> results;
  for (int level : {5, 4, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(game.OnTheMap());
    ASSERT_NO_FATAL_FAILURE(game.CloseAdvertisement());
    eng::Random::InitState(kBattleSeed);
    ASSERT_NO_FATAL_FAILURE(game.VisitMapAndOpen(level, nullptr, 0));
    results.push_back(game.Play());
    ASSERT_NE(results.back().status, GAME_STATUS::loading);
    game.Frames(180);
    ASSERT_NO_FATAL_FAILURE(game.Leave(results.back().status == GAME_STATUS::victory
                                           ? "victory/Panel/Content/buContinue"
                                           : "gameover/Panel/Content/buLevelSelection"));
  }
  EXPECT_EQ(results[2], results[0]);
}

// The game over pop-up's replay opens the battle again with an interstitial over it; the
// player closes it and plays on.
TEST(Soak, ABattleReplayedUnderAnInterstitialIsPlayedToItsEnd) {
  Campaign game("redoubt-replay");
  ASSERT_NO_FATAL_FAILURE(game.Start());
  ASSERT_NO_FATAL_FAILURE(game.VisitMapAndOpen(2, nullptr, 0));
  ASSERT_EQ(game.Play("none").status, GAME_STATUS::gameover);
  game.Frames(180);
  ASSERT_NO_FATAL_FAILURE(game.Leave("gameover/Panel/Content/buReplay"));
  ASSERT_TRUE(game.StepUntil([] { return AdCard::Current() && AdCard::Current()->isShowing(); }));
  const Battle b = game.Play();
  EXPECT_TRUE(b.status == GAME_STATUS::victory || b.status == GAME_STATUS::gameover);
}

// A quit request (SIGTERM, Ctrl-C) stops a bot's battle at the next frame, as it stops
// every other long action of a script.
TEST(Soak, AQuitRequestStopsTheBotsBattle) {
  Campaign game("redoubt-quit");
  ASSERT_NO_FATAL_FAILURE(game.Start());
  ASSERT_NO_FATAL_FAILURE(game.VisitMapAndOpen(1, nullptr, 0));
  ASSERT_TRUE(game.StepUntil([] { return MainCode_Gameplay::GetInstance() != nullptr; }));
  eng::Input::InjectQuit();
  const double start = eng::Time::unscaledTime();
  std::string error;
  EXPECT_FALSE(Simulator::PlayRunningBattle(*game.app_, "greedy", &error));
  EXPECT_EQ(error, "stopped: the game was asked to quit");
  EXPECT_LE(eng::Time::unscaledTime() - start, 0.1);
  eng::Input::Reset();
}

}  // namespace
