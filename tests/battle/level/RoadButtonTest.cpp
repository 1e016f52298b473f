/*
 * Plays battles frame by frame to check the buttons that announce a wave on its road and the
 * arrows that run along it. Setting the current wave brings up its buttons and starts the arrow
 * schedules; loading a wave, by countdown or by hand, removes the buttons and stops the schedules.
 * Buttons and arrows come from pools, so the tests count the active objects and must put away what
 * an earlier wave left behind.
 */
#include <gtest/gtest.h>

#include "battle/level/MovingIconRoad.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

class RoadButtons : public BattleTest {
 protected:
  // Wave _index announced alone (the skull of wave 0 put away).
  void Announce(int _index) {
    // Old buttons and the arrow schedule are cleared first, because setting the current wave
    // starts new ones that a later cancel would also remove.
    ButtonPool().HideAll();
    road()->CancelInvoke(Road::kShowMovingIconRoad);
    waves().CURRENT_WAVE(&waves().LIST_WAVE[size_t(_index)]);
  }
  int ActiveArrows() {
    int n = 0;
    for (auto& obj :
         ThePoolManager::GetInstance()->Get(ThePoolManager::ID_OBJECT::moving_icon_road)->LIST_OBJ)
      n += obj && obj->activeSelf();
    return n;
  }
};

TEST_F(RoadButtons, ACountdownShowsWholeSecondsAndLaunchesTheWaveWhenItRunsOut) {
  struct Case {
    SPEED speed;
    int framesToLaunch;  // 20 s of game time
  };
  // At 60 frames a second 20 s is 1200 frames, and the faster speed halves that to 600.
  for (Case c : {Case{SPEED::normal, 1200}, Case{SPEED::faster, 600}}) {
    SCOPED_TRACE(int(c.speed));
    // The battle is started for the first case alone. The second continues in it, which is why it
    // announces wave 2 instead of using wave 1 again.
    if (waves().LIST_WAVE.empty()) StartBattle();
    game_->thisGameStatus.eSPEED(c.speed);
    const int index = c.speed == SPEED::normal ? 1 : 2;
    Announce(index);
    auto buttons = ActiveButtons();
    ASSERT_EQ(buttons.size(), 1u);
    RoadButton* button = buttons[0];
    EXPECT_EQ(button->TEXT()->text, "20");
    EXPECT_EQ(button->RENDERER()->sprite, button->sprText);
    eng::Vec2 at = waves().LIST_WAVE[size_t(index)].LIST_SUB_WAVE[0].thisRoad->GetPos(1);
    EXPECT_EQ(button->POS(), at);

    Frames();
    // One frame takes 1/60 s of game time off at normal speed, leaving 19.98, and the label drops
    // the fraction.
    EXPECT_EQ(button->TEXT()->text, "19");
    // Counts the frame already run above. The limit of 2000 ends the loop if the wave does not
    // launch.
    int frames = 1;
    while (button->gameObject().activeSelf() && frames < 2000) {
      EXPECT_FALSE(waves().LIST_WAVE[size_t(index)].isLoading());
      Frames();
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesToLaunch, 1);
    EXPECT_TRUE(waves().LIST_WAVE[size_t(index)].isLoading());
    // Stops the launched wave so that it does not run on into the next case.
    waves().LIST_WAVE[size_t(index)].Stop();
  }
}

TEST_F(RoadButtons, CountdownsStandStillWhileThePauseLasts) {
  StartBattle();
  Announce(1);
  RoadButton* button = ActiveButtons().at(0);
  game_->thisGameStatus.eSPEED(SPEED::pause);
  // 3000 frames are 50 s, well over the 20 s countdown, so a clock that kept running would show.
  Frames(3000);
  EXPECT_EQ(button->fCountTime, 20);
  EXPECT_TRUE(button->gameObject().activeSelf());
}

TEST_F(RoadButtons, TheFirstWaveShowsASkullAndNeverLaunchesByItself) {
  StartBattle();
  auto buttons = ActiveButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->strID(), "road_button");
  EXPECT_EQ(buttons[0]->TEXT()->text, "");
  EXPECT_EQ(buttons[0]->RENDERER()->sprite, buttons[0]->sprSkull);
  // 40 s is twice the countdown of a later wave.
  Frames(60 * 40);
  EXPECT_TRUE(buttons[0]->gameObject().activeSelf());
  EXPECT_FALSE(waves().LIST_WAVE[0].isLoading());
}

// Wave 3 has two sub-waves, and this level's one road carries both.
TEST_F(RoadButtons, ALaunchHidesEveryButtonAndStopsBothArrowSchedulesOfTheRoad) {
  StartBattle();
  Announce(3);
  ASSERT_EQ(waves().LIST_WAVE[3].LIST_SUB_WAVE.size(), 2u);
  auto buttons = ActiveButtons();
  ASSERT_EQ(buttons.size(), 2u);
  // Both sub-waves use the same road, and a button stands on its road's second point, so the two
  // coincide.
  EXPECT_EQ(buttons[0]->POS(), buttons[1]->POS());
  EXPECT_TRUE(road()->IsInvoking(Road::kShowMovingIconRoad));
  // One second is 60 frames; the two extra leave room for rounding.
  Frames(62);  // both schedules' first arrow after 1 s
  EXPECT_EQ(ActiveArrows(), 2);

  waves().LIST_WAVE[3].Load();  // what a tap does
  EXPECT_TRUE(ActiveButtons().empty());
  EXPECT_FALSE(road()->IsInvoking(Road::kShowMovingIconRoad));
  EXPECT_EQ(ActiveArrows(), 2);  // running arrows finish their trip
  waves().LIST_WAVE[3].Stop();
  // 30 s gives the arrows time to finish the road and their rest of five seconds at its end.
  Frames(60 * 30);
  EXPECT_EQ(ActiveArrows(), 0);
}

TEST_F(RoadButtons, AnArrowRunsTheRoadToItsEndAndRestsThereFiveSeconds) {
  StartBattle();
  ThePoolManager::ObjectPool* pool =
      ThePoolManager::GetInstance()->Get(ThePoolManager::ID_OBJECT::moving_icon_road);
  eng::GameObject* obj = pool->Get(1);
  auto* arrow = obj->GetComponent<MovingIconRoad>();
  ASSERT_TRUE(arrow);
  arrow->SetRoad(road());
  obj->SetActive(true);
  EXPECT_EQ(arrow->vCurrentPos, road()->GetFistPos());
  EXPECT_EQ(arrow->vTargetPos, road()->GetPos(1));
  EXPECT_EQ(arrow->thisParticleSystemRenderer.object->GetComponent<eng::SpriteRenderer>()->color,
            arrow->matInfantry);

  // The arrow's trip has no fixed length here, so the test waits for the movement to end instead
  // of counting frames.
  ASSERT_TRUE(FramesUntil([&] { return !arrow->isMoving; }));
  EXPECT_NEAR(arrow->vCurrentPos.x, road()->GetLastPos().x, 1e-4);
  EXPECT_NEAR(arrow->vCurrentPos.y, road()->GetLastPos().y, 1e-4);
  EXPECT_EQ(arrow->iIndexRoad, road()->iTotalPoint - 1);
  EXPECT_FALSE(arrow->Picture()->isActiveAndEnabled()) << "drawn over the base";
  // 298 frames are just under the five seconds of rest, and four more make 302, just over.
  Frames(5 * 60 - 2);
  EXPECT_TRUE(obj->activeSelf());
  Frames(4);
  EXPECT_FALSE(obj->activeSelf());

  obj->SetActive(true);  // taken again from the pool
  // This time the road is given after activation, the reverse of the first use. It must bring back
  // the picture that was hidden at the end of the last trip, or a reused arrow would run unseen.
  arrow->SetRoad(road());
  EXPECT_TRUE(arrow->Picture()->isActiveAndEnabled());
}

}  // namespace
}  // namespace battletest
