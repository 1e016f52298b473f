/*
 * Checks what tower shots and the big bomb do after firing: how rockets are spaced, fly and
 * splash, how laser beams chain, whom the freeze slows and when the bomb goes off. Towers and foes
 * come from the fixture; HoldFire stops the shot timer, then a test calls FindEnemy to fill the
 * targets and Shot to fire by hand, in that order. Foes stand still and mostly have more hit
 * points than the shots can take, so damage is read as the difference in their hit points.
 */
#include "battle/shared/Rocket.h"
#include "battle/towers/BigBomb.h"
#include "battle/towers/TowerDvina.h"
#include "battle/towers/TowerFreeze.h"
#include "battle/towers/TowerLazer.h"
#include "battle/towers/TowerRocketLaucher.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/battle/towers/TowerFixture.h"

namespace towertest {
namespace {

// The enemies the slots hold, null for an empty one.
std::vector<Enemy*> Held(const std::vector<eng::Ref<Enemy>>& _slots) {
  std::vector<Enemy*> held;
  for (const eng::Ref<Enemy>& s : _slots) held.push_back(s.get());
  return held;
}

// Rockets belong to the tower and are reused, so those in the air are the active ones in its list.
int InFlight(const TowerRocketLaucher* t) {
  int n = 0;
  for (const eng::ObjectPath& p : t->thisRocketManager.LIST)
    if (p.object->GetComponent<Rocket>()->isActive()) ++n;
  return n;
}

struct SalvoCase {
  const char* tower;
  const char* foe;
  int rockets;    // per shot after Init
  float spacing;  // seconds between launches
};

// One salvo launches its rockets one after another, each carrying an equal whole share of the
// tower's damage.
TEST_F(TowerTest, SalvoesSplitTheDamageAndSpaceTheirLaunches) {
  const SalvoCase cases[] = {{"RocketLauncher", "Sodier_1", 3, 0.2f},
                             {"Dvina", "Aricraft_1", 2, 0.8f}};
  for (const SalvoCase& c : cases) {
    SCOPED_TRACE(c.tower);
    // The soldier suits the first tower and the aircraft the second. 100000 hit points let the foe
    // outlive the salvo.
    Enemy* foe = Foe({1.5f, 0}, 100000, c.foe);
    auto* t = Build<TowerRocketLaucher>(c.tower);
    HoldFire(t);
    EXPECT_EQ(t->iNumberRocketPerShot, c.rockets);
    t->FindEnemy();
    ASSERT_EQ(t->thisEnemyTarget.CURRENT, foe);
    t->iDamage = 100;
    t->Shot();
    EXPECT_EQ(t->iDamagerPerEachRocket, 100 / c.rockets);  // truncated: 33 for three
    // The first rocket leaves within Shot itself, before any frame is stepped.
    EXPECT_EQ(InFlight(t), 1);
    for (int k = 2; k <= c.rockets; ++k) {
      // Steps to one frame before the launch is due: for 0.2 s that is 11 frames with nothing new,
      // and the 12th brings the next rocket.
      Seconds(c.spacing - 1.0f / 60);
      EXPECT_EQ(InFlight(t), k - 1);
      Frames(1);
      EXPECT_EQ(InFlight(t), k);
    }
    // Longer than a rocket's flight of about 1.23 s, so the last one launched has landed too.
    Seconds(2.5f);
    EXPECT_EQ(InFlight(t), 0);
    // The remainder of the division is lost: three rockets of 33 take 99 hit points, two of 50
    // take 100.
    EXPECT_FLOAT_EQ(HP(foe), 100000.0f - float(c.rockets * (100 / c.rockets)));
    // Clears the foe and the tower so the next case starts on an empty field; the extra frame lets
    // the destruction take effect.
    foe->Hit(1000000);
    t->gameObject().engine().Destroy(&t->gameObject());
    Frames(1);
  }
}

TEST_F(TowerTest, ARocketFliesAboutOnePointTwoThreeSecondsAndSplashes) {
  Enemy* target = Foe({1.2f, 0.3f}, 1000);
  Enemy* beside = Foe({1.5f, 0.3f}, 1000);
  Enemy* apart = Foe({3.5f, 0.3f}, 1000);
  auto* t = Build<TowerRocketLaucher>("RocketLauncher");
  HoldFire(t);
  Rocket* r = t->thisRocketManager.LIST[0].object->GetComponent<Rocket>();
  // The rocket is aimed and activated directly, without a shot from the tower, so its start point
  // and its damage of 40 are known.
  r->SetUpTarget(eng::Vec2{0, 0}, target, Rocket::TARGET::enemy, 40);
  r->Active(true);
  int frames = 0;
  // The limit ends the loop if the rocket never lands.
  while (r->isActive() && frames < 300) {
    Frames(1);
    ++frames;
  }
  // 0.98 / 0.8 is 1.225 s, or 73.5 frames, so the landing is seen on frame 74.
  EXPECT_EQ(frames, 74);  // 0.98 / 0.8 s at 60 frames a second
  EXPECT_FLOAT_EQ(HP(target), 960);
  // The neighbour stands 0.3 from the target and takes the full 40; the foe 2.3 away takes
  // nothing.
  EXPECT_FLOAT_EQ(HP(beside), 960);  // the splash is not only the target's
  EXPECT_FLOAT_EQ(HP(apart), 1000);
}

TEST_F(TowerTest, ARocketWhoseTargetDiesFinishesAtTheLastPoint) {
  Enemy* target = Foe({2, 0}, 1000);
  auto* t = Build<TowerRocketLaucher>("RocketLauncher");
  HoldFire(t);
  Rocket* r = t->thisRocketManager.LIST[0].object->GetComponent<Rocket>();
  r->SetUpTarget(eng::Vec2{0, 0}, target, Rocket::TARGET::enemy, 40);
  r->Active(true);
  Frames(20);
  // Noted before the target dies, as the rocket must keep this point from then on.
  const eng::Vec2 last = r->vTargetPos;
  target->Hit(100000);
  Enemy* late = Foe(last, 1000);  // walks into the last aimed point
  // The dead target is moved far off, so a rocket still following it would miss the point and the
  // foe now standing there.
  target->POS({-5, -5});
  Frames(20);
  EXPECT_EQ(r->thisTarget.get(), nullptr);
  EXPECT_EQ(r->vTargetPos, last);
  while (r->isActive()) Frames(1);
  EXPECT_LT((r->POS() - last).magnitude(), 0.05f);
  EXPECT_FLOAT_EQ(HP(late), 960);
}

TEST_F(TowerTest, LaserChainsFullDamageOverThreeTargets) {
  auto* t = Build<TowerLazer>("Lazer");
  HoldFire(t);
  ASSERT_EQ(t->TOTAL_ENEMY_TO_SHOT(), 3);
  const float r = t->fRANGE();
  // The distances grow in the order of creation and all four foes are within range, so the fourth
  // is left out only because there are three slots.
  std::vector<Enemy*> foes = {Foe({0.3f * r, 0}, 5000), Foe({0, 0.5f * r}, 5000),
                              Foe({-0.6f * r, 0}, 5000), Foe({0, -0.7f * r}, 5000)};
  t->FindEnemy();
  EXPECT_EQ(Held(t->ARRAY_ENEMY), (std::vector<Enemy*>{foes[0], foes[1], foes[2]}));
  t->Shot();
  // Each of the three takes the whole damage; it is not divided among them as a rocket salvo's is.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HP(foes[size_t(i)]), 5000.0f - float(t->iDamage));
  EXPECT_FLOAT_EQ(HP(foes[3]), 5000);

  // The beams are checked after a frame has updated their lines.
  Frames(1);
  auto line = [&](int k) {
    return t->thisLazerManager.ARRAY_LAZER[size_t(k)].object->GetComponent<eng::LineRenderer>();
  };
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(line(k)->enabled()) << k;
  const eng::Vec2 origin = t->thisLazerManager.ROOT_POS();
  EXPECT_EQ(line(0)->points[0].xy(), origin);
  EXPECT_EQ(line(0)->points[1].xy(), foes[0]->POS());
  EXPECT_EQ(line(2)->points[0].xy(), foes[0]->POS());  // chained from the primary target
  EXPECT_EQ(line(2)->points[1].xy(), foes[2]->POS());

  foes[0]->Hit(100000);  // the primary dies: every beam goes
  Frames(1);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(line(k)->enabled()) << k;
  t->FindEnemy();  // the next search refills slot 0
  // The fourth foe fills the free slot although it stands farther away than the two remaining
  // targets.
  EXPECT_EQ(t->ARRAY_ENEMY[0], foes[3]);
}

TEST_F(TowerTest, FreezeSlowsOnlyNeighboursOfTheTargetAndDoesNotRenew) {
  auto* t = Build<TowerFreeze>("Freeze");
  HoldFire(t);
  Enemy* target = Foe({0.5f, 0}, 5000);
  Enemy* near = Foe({0.5f, 1.0f}, 5000);  // exactly 1 unit away
  Enemy* far = Foe({0.5f, -1.1f}, 5000);
  // The far foe is within the tower's range, so it escapes the slow-down because of its 1.1 units
  // to the target and not because the tower cannot reach it.
  ASSERT_TRUE(t->InRange(far));
  t->FindEnemy();
  ASSERT_EQ(t->thisEnemyTarget.CURRENT, target);
  t->Shot();
  EXPECT_FLOAT_EQ(HP(target), 5000.0f - float(t->iDamage));
  EXPECT_FLOAT_EQ(target->thisMovement.fTimeSlowDown, 2);
  EXPECT_FLOAT_EQ(near->thisMovement.fTimeSlowDown, 2);
  EXPECT_FLOAT_EQ(far->thisMovement.fTimeSlowDown, 0);
  EXPECT_TRUE(t->SPRAY()->isPlaying());

  // Stands for a slow-down that has partly run out; a second shot must not set it back to 2.
  near->thisMovement.fTimeSlowDown = 0.7f;
  t->Shot();
  EXPECT_FLOAT_EQ(near->thisMovement.fTimeSlowDown, 0.7f);  // a running slow-down stays

  target->Hit(100000);
  t->Shot();  // no target: the spray stops
  EXPECT_FALSE(t->SPRAY()->isPlaying());
}

TEST_F(TowerTest, BigBombFuseRunsInGameTime) {
  const PowerUpData* bomb =
      TheUnitManager::GetInstance()->thisPowerUpManager.Get(POWER_UP::big_bomb);
  ASSERT_TRUE(bomb);
  Enemy* inside = Foe({0.5f, 0}, 5000);
  // Starts two units outside the bomb's range and is moved in shortly before the blast.
  Enemy* walksIn = Foe({bomb->fRANGE + 2, 0}, 5000);
  bomb->Active({0, 0});
  eng::Time::timeScale(0);
  Seconds(5);  // paused: the fuse stands still
  EXPECT_FLOAT_EQ(HP(inside), 5000);
  eng::Time::timeScale(2);
  // 1.4 s at double speed are 2.8 s of game time, just short of the 3 s fuse.
  Seconds(1.4f);
  walksIn->POS({0, 0.3f});
  EXPECT_FLOAT_EQ(HP(inside), 5000);
  Seconds(0.15f);  // 3 s of game time in 1.5 s at double speed
  // Both foes lose 1000, so the bomb picks its victims when it goes off and not when it is placed.
  EXPECT_FLOAT_EQ(HP(inside), 4000);
  EXPECT_FLOAT_EQ(HP(walksIn), 4000);
}

}  // namespace
}  // namespace towertest
