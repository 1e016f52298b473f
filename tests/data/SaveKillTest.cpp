// Real kills: a child process runs the game's data manager, earning a gem a frame and
// saving each one at once, and is killed with SIGKILL at a random moment. After each kill
// the profile on disk must hold at least every gem whose save had completed, and the next
// run goes on from it. REDOUBT_KILLS sets the number of kills (a hundred by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "core/TheEventManager.h"
#include "data/PlayerDataFile.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Storage.h"
#include "tests/data/support/SaveFixture.h"

namespace {

using namespace savetest;

// The child: loads the profile as a start does, then earns and saves until it is killed,
// writing the gem count of every completed save to the pipe.
[[noreturn]] void EarnAndSaveForever(int out) {
  eng::Log::SetQuiet(true);
  eng::Preferences::Load();
  eng::Engine engine;
  TheDataManager::Config config;
  config.saveKey = kKey;
  auto* dm = engine.CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
  for (;;) {
    dm->PLAYER_DATA.iPlayerGem += 1;
    TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();  // the game saves a gem change at once
    if (!dm->SAVE_FAILING()) {
      const std::string line = std::to_string(dm->PLAYER_DATA.iPlayerGem) + "\n";
      if (::write(out, line.data(), line.size()) < 0) ::_exit(3);
    }
    engine.Step();
  }
}

class SaveKills : public DataFolderTest {};

TEST_F(SaveKills, ProgressNeverGoesBackPastTheLastCompletedSave) {
  const char* env = std::getenv("REDOUBT_KILLS");
  const int kills = env ? std::max(1, std::atoi(env)) : 100;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> lifetimeMs(5, 120);
  int lastCompleted = 0, lastLoaded = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      EarnAndSaveForever(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    ::usleep(useconds_t(lifetimeMs(random)) * 1000);
    ::kill(child, SIGKILL);
    // Everything the child wrote before it died: the last line is its last completed save.
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
    const size_t end = said.find_last_of('\n');
    if (end != std::string::npos) {
      const size_t begin = said.find_last_of('\n', end - 1);
      lastCompleted = std::stoi(said.substr(begin == std::string::npos ? 0 : begin + 1));
    }
    // What the next start loads.
    PlayerDataFile file(Main().string(), cipher_);
    const auto loaded = file.Load();
    if (!loaded) {
      // Killed before the very first save: there is nothing to lose yet.
      ASSERT_EQ(std::max(lastCompleted, lastLoaded), 0) << "no profile loads after the kill";
      ASSERT_TRUE(file.QUARANTINED().empty());
      continue;
    }
    // Nothing earlier than the last reported save, nor than what the last start loaded...
    ASSERT_GE(loaded->iPlayerGem, std::max(lastCompleted, lastLoaded))
        << "a completed save was lost";
    // ...and at most the one save that had completed unreported when the kill came.
    ASSERT_LE(loaded->iPlayerGem, std::max(lastCompleted, lastLoaded) + 1);
    lastLoaded = loaded->iPlayerGem;
    ASSERT_TRUE(file.QUARANTINED().empty()) << "a kill left a damaged file";
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[figures] kills " << kills << ", saves completed " << lastLoaded << ", seconds "
            << seconds << "\n";
}

}  // namespace
