/*
 * Sends taps to points on the map and checks what they do: open the build or tower panel, move the
 * ring, launch a wave, fire a waiting power-up, or nothing at all. What a tap does depends on the
 * collider it hits, on whether a panel lies over the point and on the game status. Tests note the
 * sound state first, tap, then compare panels, ring, remembered site or tower and the last sound,
 * which shows whether the tap was answered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/flow/PowerUpManager.h"
#include "battle/level/RoadButton.h"
#include "battle/towers/TheObject.h"
#include "core/TheEventManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/flow/PanelFixture.h"

namespace battletest {
namespace {

using POWER_UP = TheEnumManager::POWER_UP;

// Keeps the position along with the kind, so a test can check where the power-up was fired; the
// last argument is ignored.
struct PowerUpHeard {
  std::vector<std::pair<POWER_UP, eng::Vec2>> heard;
  void Hear(POWER_UP _p, eng::Vec2 _pos, float) { heard.push_back({_p, _pos}); }
};

struct WaveHeard {
  int started = 0;
  void Hear() { ++started; }
};

using PlayerInput = PanelTest;

TEST_F(PlayerInput, TheMapAnswersTapsOnItsBackgroundEverywhereElse) {
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint(kGrass);
  ASSERT_TRUE(hit);
  ASSERT_TRUE(hit->gameObject().GetComponent<TheObject>());
  EXPECT_EQ(hit->gameObject().GetComponent<TheObject>()->strObjectID, "bg");
  // A site lies on top of the background, so both cover this point, and the query has to return
  // the site or it could not be tapped.
  hit = eng::Physics2D::OverlapPoint(sites_[0]->POS());
  ASSERT_TRUE(hit && hit->gameObject().GetComponent<TheObject>());
  EXPECT_EQ(hit->gameObject().GetComponent<TheObject>()->strObjectID, "tower_pos");
}

TEST_F(PlayerInput, ATapOnASiteOpensTheBuildPanelAndAnotherSiteMovesRingAndTarget) {
  // Sets the starting point for LastSound(), which gives kNoSound if nothing has played since.
  MarkSound();
  TapWorld(sites_[0]->POS());
  EXPECT_EQ(LastSound(), int(SOUND::sfxTouchTowerPos));
  EXPECT_TRUE(buildPanel().BUYING_UI());
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  EXPECT_EQ(input().CURRENT_TOWER_POS.get(), sites_[0]);
  ASSERT_TRUE(RingShown());

  // Pick a site the open panel does not cover.
  TowerPos* other = nullptr;
  // A site qualifies only if the physics query at its centre returns that very site, so a tap
  // there cannot land on something lying over it. If several qualify, the last one is used.
  for (TowerPos* s : sites_)
    if (s != sites_[0]) {
      eng::Collider2D* hit = eng::Physics2D::OverlapPoint(s->POS());
      if (hit && hit->gameObject().GetComponent<TowerPos>() == s) other = s;
    }
  ASSERT_TRUE(other);
  TapWorld(other->POS());
  EXPECT_TRUE(buildPanel().BUYING_UI());
  EXPECT_EQ(input().CURRENT_TOWER_POS.get(), other);
  const eng::Vec3 ring = input().thisChoosingCircle.objChoosingCircle->transform.position();
  EXPECT_FLOAT_EQ(ring.x, other->POS().x);
  EXPECT_FLOAT_EQ(ring.y, other->POS().y);
}

TEST_F(PlayerInput, TapsOnOpenPanelsBetweenTheirButtonsStayOffTheMap) {
  // Takes screen pixels, unlike TapWorld, because these taps aim at parts of the interface.
  auto tapScreen = [&](eng::Vec2 _pixel) {
    eng::Input::InjectTap(_pixel);
    Frames(2);
  };
  auto rect = [&](const std::string& _path) {
    return engine_->Find(Panel(_path))->GetComponent<eng::RectTransform>()->screenRect();
  };
  TapWorld(sites_[0]->POS());
  ASSERT_TRUE(buildPanel().BUYING_UI());
  const eng::Rect build = rect("BuildPanel");
  // Six pixels inside the corner is within the panel but clear of its buttons. If the tap reached
  // the map, it would count as a background tap and close the panel.
  tapScreen({build.x + 6, build.y + 6});
  EXPECT_TRUE(buildPanel().BUYING_UI());

  ASSERT_TRUE(Click(Panel("PowerUps/buBag")));
  Frames();
  ASSERT_TRUE(game_->thisPowerUpManager->POWER_UP_UI());
  const eng::Rect group = rect("PowerUps/Group");
  // Just inside the left edge at half height. The tap must leave both the power-up group and the
  // build panel behind it open.
  tapScreen({group.x + 6, group.center().y});
  EXPECT_TRUE(game_->thisPowerUpManager->POWER_UP_UI());
  EXPECT_TRUE(buildPanel().BUYING_UI());
  EXPECT_EQ(input().CURRENT_TOWER_POS.get(), sites_[0]);
}

TEST_F(PlayerInput, ATapOnASiteBeingBuiltChangesNothing) {
  // A build time of 30 keeps the site under construction until the tap a few frames later.
  sites_[1]->Build(TOWER::gun_machine, 30);
  Frames();
  ASSERT_TRUE(sites_[1]->isBuilding);
  MarkSound();
  TapWorld(sites_[1]->POS());
  EXPECT_EQ(LastSound(), kNoSound);
  EXPECT_FALSE(buildPanel().BUYING_UI());
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(input().CURRENT_TOWER_POS.get(), sites_[1]);  // remembered all the same
}

TEST_F(PlayerInput, ATapOnATowerOpensItsPanelAndClosesTheBuildPanel) {
  Tower* tower = BuildTower(sites_[0], TOWER::gun_machine);
  ASSERT_TRUE(tower);
  TapWorld(sites_[1]->POS());
  ASSERT_TRUE(buildPanel().BUYING_UI());
  TapWorld(kGrass);
  MarkSound();
  TapWorld(tower->POS());
  EXPECT_EQ(LastSound(), int(SOUND::sfxTouchTower));
  EXPECT_FALSE(buildPanel().BUYING_UI());
  ASSERT_TRUE(towerPanel().ACTIVE_UI());
  EXPECT_EQ(towerPanel().TOWER(), tower);
  EXPECT_EQ(input().CURRENT_TOWER.get(), tower);
  // A tapped tower opens the full panel, not the information-only form.
  EXPECT_FALSE(towerPanel().isINFO_ONLY());
  EXPECT_TRUE(RingShown());
}

TEST_F(PlayerInput, ATapOnTheBackgroundOnlyClosesThePanelsAndTheRing) {
  // Listens although nothing should arrive: with no power-up waiting, a background tap may close
  // panels but must not fire one.
  PowerUpHeard listener;
  TheEventManager::OnPowerUpActived.Subscribe(&listener, &PowerUpHeard::Hear);
  TapWorld(sites_[0]->POS());
  ASSERT_TRUE(buildPanel().BUYING_UI());
  MarkSound();
  TapWorld(kGrass);
  TheEventManager::OnPowerUpActived.Unsubscribe(&listener, &PowerUpHeard::Hear);
  EXPECT_EQ(LastSound(), kNoSound);
  EXPECT_FALSE(buildPanel().BUYING_UI());
  EXPECT_FALSE(towerPanel().ACTIVE_UI());
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(PlayerInput, ATapOnTheBackgroundFiresTheWaitingPowerUpAtThatPoint) {
  MainCode_Gameplay::PowerUpManager& powers = *game_->thisPowerUpManager;
  // Puts freeze into the waiting state by hand, so the test needs neither the bag nor its buttons.
  powers.CURRENT = POWER_UP::freeze;
  powers.isWaitingForPlayerInput = true;
  PowerUpHeard listener;
  TheEventManager::OnPowerUpActived.Subscribe(&listener, &PowerUpHeard::Hear);
  TapWorld(kGrass);
  TheEventManager::OnPowerUpActived.Unsubscribe(&listener, &PowerUpHeard::Hear);
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard.front().first, POWER_UP::freeze);
  // The tolerance leaves room for rounding between world units and screen pixels.
  EXPECT_NEAR(listener.heard.front().second.x, kGrass.x, 0.05f);
  EXPECT_NEAR(listener.heard.front().second.y, kGrass.y, 0.05f);
  // The shot uses up the waiting state, so the next background tap is an ordinary one again.
  EXPECT_FALSE(powers.WAITTING_FOR_PLAYER_INPUT());
}

TEST_F(PlayerInput, ATapOnARoadButtonLaunchesTheWaveAtOnce) {
  std::vector<RoadButton*> buttons = ActiveButtons();
  ASSERT_FALSE(buttons.empty());
  WaveHeard waves;
  TheEventManager::OnStartNewWave.Subscribe(&waves, &WaveHeard::Hear);
  MarkSound();
  const eng::Vec3 p = buttons.front()->gameObject().transform.position();
  TapWorld({p.x, p.y});
  // Unsubscribed before the checks, since the listener lives on this test's stack.
  TheEventManager::OnStartNewWave.Unsubscribe(&waves, &WaveHeard::Hear);
  EXPECT_EQ(waves.started, 1);
  EXPECT_EQ(LastSound(), int(SOUND::sfxCallWave));
}

TEST_F(PlayerInput, TapsOutsidePlayDoNothing) {
  struct Case {
    const char* what;
    GAME_STATUS status;
  } cases[] = {{"paused", GAME_STATUS::pausing}, {"won", GAME_STATUS::victory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes the field itself, so no pop-up opens and no speed changes; the status alone has to
    // stop the tap.
    game_->thisGameStatus.eGameStatus = c.status;
    MarkSound();
    TapWorld(sites_[0]->POS());
    EXPECT_EQ(LastSound(), kNoSound);
    EXPECT_FALSE(buildPanel().BUYING_UI());
    EXPECT_FALSE(RingShown());
    // Stricter than for a site under construction, which is remembered: outside play the tap must
    // not even reach the site.
    EXPECT_EQ(input().CURRENT_TOWER_POS.get(), nullptr);
  }
}

TEST_F(PlayerInput, ThePausePopUpStopsTaps) {
  // The same block by the real route: showing the pop-up changes the status, with nothing set by
  // hand.
  ui_->Show(POP_UP::pause);
  Frames(2);
  ASSERT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::pausing);
  TapWorld(sites_[0]->POS());
  EXPECT_FALSE(buildPanel().BUYING_UI());
}

}  // namespace
}  // namespace battletest
