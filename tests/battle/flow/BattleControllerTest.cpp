/*
 * Plays real battles in the fixture's scene and checks how game status, game speed, pop-ups and
 * the player's wallet drive one another, from loading to defeat. The tests change one of these
 * through its setter, step frames by hand where the effect needs time, and read the others back.
 * The last part starts the same battle with an analytics component that writes JSON lines to a
 * temporary folder, then reads that file to see which user properties were sent and in what order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "battle/shared/ThePlayer.h"
#include "engine/Storage.h"
#include "engine/render/Camera.h"
#include "services/AnalyticsSink.h"
#include "services/TheFirebaseManager.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

using BattleController = BattleTest;

TEST_F(BattleController, TheFirstFramePlaysAtNormalSpeedWithTheModesWalletAndFramedCamera) {
  // Has to be read before any frame is stepped here: a single Frames() call already turns loading
  // into playing.
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::loading);
  EXPECT_EQ(eng::Time::targetFrameRate(), 60);
  Frames();
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::playing);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  ASSERT_TRUE(level_->thisPlayer);
  const auto* mode = level_->thisLevelConfig.CURRENT_MODE();
  // Compared with the mode's own values instead of fixed numbers, so new balancing of the level
  // does not break the test.
  EXPECT_EQ(level_->thisPlayer->iHEART(), mode->iHEART());
  EXPECT_EQ(level_->thisPlayer->iMONEY(), mode->iCOIN());

  const eng::Vec2 size = level_->vBgSize();
  // The two frames mirror each other around x = 0 at 99% of half the map's width: a map 20 units
  // wide puts them at 9.9 and -9.9.
  EXPECT_FLOAT_EQ(game_->tranRightCameraFrame.object->transform.position().x,
                  size.x * 0.5f * 0.99f);
  EXPECT_FLOAT_EQ(game_->tranLeftCameraFrame.object->transform.position().x,
                  -size.x * 0.5f * 0.99f);
  // The battlefield's height at 16:9; the map picture reaches past it.
  EXPECT_FLOAT_EQ(eng::Camera::main()->orthographicSize, 5.4f);
}

TEST_F(BattleController, SpeedsSetTheTimeScaleAndAPauseKeepsTheLastRunningSpeed) {
  struct Case {
    SPEED speed;
    float scale;
    SPEED current;
  };
  // The order of the rows matters, as each starts from the speed the row before left. Pausing
  // after faster must keep eCurrentSpeed at faster, and pausing after normal must keep it at
  // normal, so eSPEED() and eCurrentSpeed differ in the pause rows alone.
  const Case cases[] = {{SPEED::faster, 2, SPEED::faster},
                        {SPEED::pause, 0, SPEED::faster},
                        {SPEED::normal, 1, SPEED::normal},
                        {SPEED::pause, 0, SPEED::normal}};
  auto& status = game_->thisGameStatus;
  for (const Case& c : cases) {
    status.eSPEED(c.speed);
    EXPECT_EQ(status.eSPEED(), c.speed);
    EXPECT_EQ(status.eCurrentSpeed, c.current);
    EXPECT_EQ(eng::Time::timeScale(), c.scale);
  }
}

TEST_F(BattleController, PopUpsFreezeTheBattleUntilTheLastOneClosesExceptVictory) {
  Frames();
  auto& status = game_->thisGameStatus;
  // Double speed is chosen first so that the return to 2 at the end proves the old speed was
  // restored; at normal speed a plain reset to 1 would pass too.
  status.eSPEED(SPEED::faster);
  ui_->Show(POP_UP::pause);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(status.eGAME_STATUS(), GAME_STATUS::pausing);
  ui_->Show(POP_UP::setting);
  ui_->Hide(POP_UP::setting, 0);
  Frames(2);
  EXPECT_EQ(eng::Time::timeScale(), 0);  // the pause pop-up is still open
  EXPECT_EQ(status.eGAME_STATUS(), GAME_STATUS::pausing);
  ui_->Hide(POP_UP::pause, 0);
  Frames(2);
  EXPECT_EQ(eng::Time::timeScale(), 2);
  EXPECT_EQ(status.eGAME_STATUS(), GAME_STATUS::playing);

  // Victory changes the status to pausing like the others but must leave the time scale at 2.
  ui_->Show(POP_UP::victory);
  EXPECT_EQ(eng::Time::timeScale(), 2);
  EXPECT_EQ(status.eGAME_STATUS(), GAME_STATUS::pausing);
}

TEST_F(BattleController, LosingTheLastHeartShowsGameOverTwoRealSecondsLater) {
  Frames();
  ThePlayer& player = *level_->thisPlayer;
  // The setter takes the new total, not a change. A total of -3 is stored as 0, and reaching 0
  // sets the game-over status inside the same call, as no frame runs before the checks.
  player.iHEART(-3);
  EXPECT_EQ(player.iHEART(), 0);
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::gameover);
  game_->thisGameStatus.eSPEED(SPEED::pause);  // real time runs on regardless
  // At 60 frames a second two seconds are 120 frames, so 118 stops just short and 118 + 4 = 122
  // lies just past, with two frames of slack on either side.
  Frames(118);
  EXPECT_FALSE(Shown(POP_UP::gameover));
  Frames(4);
  EXPECT_TRUE(Shown(POP_UP::gameover));
  EXPECT_FALSE(Shown(POP_UP::victory));
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::pausing);
}

TEST_F(BattleController, AWalletMadeWithoutHeartsIsGameOverAtOnceAndMoneyNeverGoesNegative) {
  Frames();
  // Money comes first and hearts second. This wallet does not belong to the level, yet making it
  // with 0 hearts still ends the running battle; the -5 reads back as 0.
  ThePlayer wallet(-5, 0);
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::gameover);
  EXPECT_EQ(wallet.iMONEY(), 0);
  wallet.iMONEY(40);
  EXPECT_EQ(wallet.iMONEY(), 40);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// The battle with the analytics wrapper writing to a file of its own.
class BattleAnalytics : public BattleTest {
 protected:
  void AddManagers() override {
    // The process id keeps test processes that run side by side out of each other's folder, and
    // removing leftovers first means the log starts empty.
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-battle-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    engine_->CreateObject("TheFirebaseManager")
        ->AddComponent<TheFirebaseManager>(AnalyticsSink((dir_ / "a.jsonl").string()));
    Frames(30);  // the wrapper gets ready
  }
  void TearDown() override {
    // The base fixture takes the battle down first, so the folder is removed only after that.
    BattleTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // (name, value) of every user property written so far.
  std::vector<std::pair<std::string, std::string>> Properties() const {
    // Keeps the order of writing and any repeats, which matters because one property name can be
    // set twice. If the log does not exist, the first getline fails and the list is empty.
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(dir_ / "a.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "user_property") out.emplace_back(j["name"], j["value"]);
    }
    return out;
  }
  std::filesystem::path dir_;
};

TEST_F(BattleAnalytics, TheStartAndTheResultSetTheLevelAndModeUserProperties) {
  using P = std::vector<std::pair<std::string, std::string>>;
  Frames();
  // The whole list is compared, so an extra, absent or reordered property fails. The log is
  // cumulative, which is why the second check repeats these two entries, and no frame runs before
  // it: the result has to be in the file when iHEART(0) returns.
  EXPECT_EQ(Properties(), (P{{"start_level", "level 0"}, {"victory", "white 0"}}));
  level_->thisPlayer->iHEART(0);
  EXPECT_EQ(Properties(), (P{{"start_level", "level 0"},
                             {"victory", "white 0"},
                             {"gameover", "level 0"},
                             {"gameover", "white 0"}}));
}

}  // namespace
}  // namespace battletest
