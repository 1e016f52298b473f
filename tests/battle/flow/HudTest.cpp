/*
 * Checks that the HUD shows what the battle holds: wave counter, hearts, gold, speed button and
 * the overlay for lost hearts. Tests change the model through its setters or click a button by
 * path, then read text, colour or visibility back from the scene's objects. Labels are read
 * straight after a setter, with no frame between, so they have to be updated by the change itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/flow/GameplayUI.h"
#include "battle/shared/ThePlayer.h"
#include "data/TheLevelConfig.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

const std::string kHud = "Canvas/SafeArea/HUD/";

class Hud : public BattleTest {
 protected:
  MainCode_Gameplay::GameplayUI& hud() { return *game_->thisGameplayUI; }
  // An absent object gives "(missing)", so the comparison fails with a readable message instead of
  // a crash.
  std::string Text(const char* name) {
    eng::GameObject* obj = engine_->Find(kHud + name);
    return obj ? obj->GetComponent<eng::UIText>()->text : "(missing)";
  }
  bool LastWaveShown() { return engine_->Find(kHud + "objLastWave")->activeSelf(); }
  eng::Color FasterColour() {
    return engine_->Find(kHud + "buFaster")->GetComponent<eng::UIImage>()->color;
  }
  bool Click(const std::string& path) {
    // The result is kept while a frame runs, so the click's effects are in place when the caller
    // checks them.
    const bool clicked = eng::EventSystem::ClickByPath(path);
    Frames();
    return clicked;
  }
};

TEST_F(Hud, TheWaveCounterCountsLaunchedWavesAndMarksTheLastOne) {
  StartBattle();
  ASSERT_EQ(waves().LIST_WAVE.size(), 15u);
  EXPECT_EQ(Text("txtWave"), "0/15");
  EXPECT_FALSE(LastWaveShown());

  waves().CURRENT_WAVE()->Load();
  EXPECT_EQ(Text("txtWave"), "1/15");
  EXPECT_FALSE(LastWaveShown());

  // Jumps from the first wave to index 14, the fifteenth. Only two waves are launched in this
  // test, so "15/15" shows that the label follows the wave's place in the list, not a count of
  // launches.
  waves().CURRENT_WAVE(waves().Get(14));
  waves().CURRENT_WAVE()->Load();
  EXPECT_EQ(Text("txtWave"), "15/15");
  EXPECT_TRUE(LastWaveShown());
}

TEST_F(Hud, TheHeartLabelWritesTheCapTwiceFromTheCapUp) {
  Frames();
  // Below the cap the label is the plain count. From the cap up it is the cap twice, so 27 hearts
  // with a cap of 20 read "20/20" and the surplus stays hidden. A cap of 0 means no cap, so 12
  // reads "12".
  struct Case {
    int cap, hearts;
    const char* label;
  } cases[] = {{20, 15, "15"},    {20, 19, "19"}, {20, 20, "20/20"},
               {20, 27, "20/20"}, {30, 27, "27"}, {0, 12, "12"}};
  TheLevelConfig* config = TheLevelConfig::GetInstance();
  ASSERT_TRUE(config);
  for (const Case& c : cases) {
    // The cap is read when the label is written, so changing it shows only with the heart change
    // that follows.
    config->iMaxOfHeart = c.cap;
    level_->thisPlayer->iHEART(c.hearts);
    EXPECT_EQ(Text("txtHeart"), c.label) << "cap " << c.cap << ", hearts " << c.hearts;
  }
}

TEST_F(Hud, TheLabelsStartFromTheModeAndFollowTheWallet) {
  Frames();
  const auto* mode = level_->thisLevelConfig.CURRENT_MODE();
  ASSERT_TRUE(mode);
  EXPECT_EQ(Text("txtCoin"), std::to_string(mode->iCOIN()));
  EXPECT_EQ(Text("txtHeart"), std::to_string(mode->iHEART()));
  // The setter takes the new total, so a gain is added to the current amount first.
  level_->thisPlayer->iMONEY(level_->thisPlayer->iMONEY() + 35);
  EXPECT_EQ(Text("txtCoin"), std::to_string(mode->iCOIN() + 35));
}

TEST_F(Hud, TheSpeedToggleSwitchesTimeScaleAndColour) {
  Frames();
  auto& status = game_->thisGameStatus;
  EXPECT_EQ(FasterColour(), MainCode_Gameplay::GameplayUI::kFasterOff);
  ASSERT_TRUE(Click(kHud + "buFaster"));
  EXPECT_EQ(status.eSPEED(), SPEED::faster);
  EXPECT_EQ(status.eCurrentSpeed, SPEED::faster);
  EXPECT_EQ(eng::Time::timeScale(), 2);
  EXPECT_EQ(FasterColour(), MainCode_Gameplay::GameplayUI::kFasterOn);
  // The same button switches back, and eCurrentSpeed has to follow as well, since it is the speed
  // a pause returns to.
  ASSERT_TRUE(Click(kHud + "buFaster"));
  EXPECT_EQ(status.eSPEED(), SPEED::normal);
  EXPECT_EQ(status.eCurrentSpeed, SPEED::normal);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(FasterColour(), MainCode_Gameplay::GameplayUI::kFasterOff);
}

TEST_F(Hud, ThePauseButtonOpensThePausePopUpAndDoubleSpeedComesBackAfter) {
  Frames();
  ASSERT_TRUE(Click(kHud + "buFaster"));
  ASSERT_TRUE(Click(kHud + "buSetting"));
  EXPECT_TRUE(Shown(POP_UP::pause));
  EXPECT_EQ(eng::Time::timeScale(), 0);
  ui_->Hide(POP_UP::pause, 0);
  Frames(2);
  EXPECT_EQ(eng::Time::timeScale(), 2);
}

TEST_F(Hud, ALostHeartFlashesTheBloodOverlayWhichHidesItselfEvenWhilePaused) {
  Frames();
  // Both routes to the overlay, the HUD's own reference and the scene path, have to lead to the
  // same object.
  eng::GameObject* blood = hud().objBloodIma.get();
  ASSERT_TRUE(blood);
  EXPECT_EQ(blood, engine_->Find("Canvas/SafeArea/BloodOverlay"));
  EXPECT_FALSE(blood->activeSelf());
  // A gained heart goes through the same setter and must not flash; only a lower count does.
  level_->thisPlayer->iHEART(level_->thisPlayer->iHEART() + 1);
  EXPECT_FALSE(blood->activeSelf());
  level_->thisPlayer->iHEART(level_->thisPlayer->iHEART() - 1);
  EXPECT_TRUE(blood->activeSelf());
  // With the time scale at 0, a timer in game time would never end, so the overlay has to hide
  // itself by real time. The limit of 300 frames is five seconds at 60 frames a second.
  game_->thisGameStatus.eSPEED(SPEED::pause);
  EXPECT_TRUE(FramesUntil([&] { return !blood->activeSelf(); }, 300));
}

}  // namespace
}  // namespace battletest
