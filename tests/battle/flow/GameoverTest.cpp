/*
 * Follows the buttons of the defeat and pause pop-ups to where they lead: a fresh copy of the same
 * level, the level screen, the shop or the settings. Tests open a pop-up, click one of its buttons
 * and step frames until the scene change is through. Replay gets the closest look, since the old
 * level has to disappear and its enemies must be off the registries before the new one arrives.
 */
#include <gtest/gtest.h>

#include "battle/shared/TheGameplayObjManager.h"
#include "tests/battle/flow/PopupFixture.h"

namespace battletest {
namespace {

class GameoverPopup : public PopupTest {
 protected:
  // No hearts left, the defeat pop-up, Replay, and the frame of the click.
  void LoseAndReplay() {
    level_->thisPlayer->iHEART(0);
    // Just past the two real seconds that lie between losing the last heart and the pop-up.
    RunReal(2.1);
    ASSERT_TRUE(Shown(POP_UP::gameover));
    Frames();
    ASSERT_TRUE(Click(Get<Gameover>(POP_UP::gameover)->buReplay));
    Frames();
  }
};
using SCENE = TheUIManager::SCENE;

TEST_F(GameoverPopup, ReplayThrowsTheLevelAwayAndLoadsTheSameLevelAgain) {
  data_->OBJ_CURRENT_LEVEL_PREFAB = {"Levels/Level_1"};  // what the level screen chose
  Profile().iCurrentLevel = 2;
  Frames(30);
  // Copied now, because the level they are read from is destroyed by Replay. Were the old object
  // still in use, its wave count would read 100 too high.
  const int index = level_->thisLevelConfig.iIndexOfLevel;
  const int waves = level_->thisLevelConfig.iNumberOfWave;
  level_->thisLevelConfig.iNumberOfWave = waves + 100;  // marks the battle being left
  // An ASSERT inside the helper only leaves the helper; this wrapper makes the test stop as well.
  ASSERT_NO_FATAL_FAILURE(LoseAndReplay());
  EXPECT_EQ(TheLevel::GetInstance(), nullptr);  // gone at the end of the click's frame
  ASSERT_TRUE(FramesUntil([] { return TheLevel::GetInstance() != nullptr; }, 300));
  TheLevel* again = TheLevel::GetInstance();
  EXPECT_EQ(again->thisLevelConfig.iIndexOfLevel, index);
  EXPECT_EQ(again->thisLevelConfig.iNumberOfWave, waves);
  EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene, SCENE::Gameplay);
  ASSERT_TRUE(FramesUntil([&] { return !Shown(POP_UP::gameover); }, 300));
}

TEST_F(GameoverPopup, ReplayLeavesNoEnemyOfTheOldBattleListed) {
  Frames(40);
  waves().CURRENT_WAVE()->Load();
  // A reference into the manager, so it is valid only while that manager lives. The check after
  // the replay makes sure of that before the lists are read.
  const auto& live = TheGameplayObjManager::GetInstance()->thisEnemyManager;
  // At least one enemy has to be alive first, or the empty lists at the end would prove nothing.
  ASSERT_TRUE(FramesUntil([&] { return live.iTOTAL_ALIVE_ENEMY() > 0; }, 600));
  ASSERT_NO_FATAL_FAILURE(LoseAndReplay());
  // The old battle's registries outlive its level by a few frames of loading.
  ASSERT_TRUE(TheGameplayObjManager::GetInstance());
  EXPECT_EQ(live.iTOTAL_ALIVE_ENEMY(), 0);
  EXPECT_TRUE(live.LIST_INFANTRY_ENEMY.empty());
  EXPECT_TRUE(live.LIST_AIRFORCE_ENEMY.empty());
  EXPECT_EQ(live.iCountCarEnemy + live.iCountTankEnemy + live.iCountAirforceEnemy, 0);
}

TEST_F(GameoverPopup, LevelScreenAndShopButtons) {
  Frames(30);
  ui_->Show(POP_UP::gameover);
  Frames();
  auto* over = Get<Gameover>(POP_UP::gameover);
  ASSERT_TRUE(Click(over->buShop));
  EXPECT_TRUE(Shown(POP_UP::shop));
  EXPECT_TRUE(Shown(POP_UP::gameover));
  // Clicked while the shop is still open on top: leaving for the level screen does not need the
  // shop closed first.
  ASSERT_TRUE(Click(over->buLevelSelection));
  ASSERT_TRUE(FramesUntil([&] { return !ui_->SCENE_MANAGER.isLoadingScene; }, 300));
  EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene, SCENE::LevelSelection);
}

using PausePopup = PopupTest;

TEST_F(PausePopup, SettingsOpenOverThePauseAndClosingThePauseResumesAtTheOldSpeed) {
  Profile().iCurrentLevel = 1;
  Frames(30);
  // Set before pausing, so that the time scale of 2 at the end can only come from the remembered
  // speed.
  game_->thisGameStatus.eSPEED(SPEED::faster);
  ui_->Show(POP_UP::pause);
  Frames();
  auto* pause = Get<Pause>(POP_UP::pause);
  ASSERT_TRUE(Click(pause->buSetting));
  EXPECT_TRUE(Shown(POP_UP::setting));
  ui_->Hide(POP_UP::setting, 0);
  Frames(2);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  ASSERT_TRUE(Click(pause->buBack));
  Frames(2);
  EXPECT_FALSE(Shown(POP_UP::pause));
  EXPECT_EQ(eng::Time::timeScale(), 2);

  ui_->Show(POP_UP::pause);
  Frames();
  // The pointer was taken during the first opening, so this relies on the pop-up being hidden and
  // shown again, not rebuilt.
  ASSERT_TRUE(Click(pause->buLevelSelection));
  ASSERT_TRUE(FramesUntil([&] { return !ui_->SCENE_MANAGER.isLoadingScene; }, 300));
  EXPECT_EQ(ui_->SCENE_MANAGER.eCurrentScene, SCENE::LevelSelection);
}

}  // namespace
}  // namespace battletest
