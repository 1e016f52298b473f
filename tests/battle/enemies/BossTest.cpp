/*
 * Plays short fights with two bosses and an enemy gun and checks what they show or do over time:
 * smoke and wreck blasts, rockets launched one after another, shots landing on a schedule. Each
 * test builds a road, brings an enemy to life through the fixture and steps frames, so most checks
 * depend on how much time has passed before them. Where a tower is needed it is made first, so
 * that it is already registered when the enemy picks a target.
 */
#include <set>

#include "battle/enemies/BossBug.h"
#include "battle/enemies/BossTankTiger.h"
#include "battle/enemies/EnemyGun.h"
#include "battle/shared/Rocket.h"
#include "battle/towers/GroupExplosion.h"
#include "engine/Transform.h"
#include "tests/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

TEST_F(EnemyTest, BossSmokeThickensAsHitPointsFallAndTheWreckFacesTheBoss) {
  struct Case {
    float left;
    bool smaller, bigger;
  } cases[] = {{0.7f, false, false}, {0.6f, true, false}, {0.3f, true, true}};
  // The smaller smoke must start somewhere from 0.6 up to below 0.7 of full hit points, the bigger
  // from 0.3 up to below 0.6. Each case hits a fresh boss, so damage does not add up between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Road* road = MakeRoad({{0, 0}, {0, 40}});
    auto* boss = Spawn<BossTankTiger>("BossTankTiger", road);
    ASSERT_TRUE(boss);
    const float full = boss->thisEnemyHP.ORIGINAL_VALUE();
    // Adding 0.5 before the cast rounds to the nearest whole point: with 1000 full and 0.6 left,
    // about 400.5 becomes 400.
    boss->Hit(int(full * (1 - c.left) + 0.5f));
    EXPECT_EQ(boss->thisEnemySmock.objSmallerSmock.object->activeSelf(), c.smaller);
    EXPECT_EQ(boss->thisEnemySmock.objBiggerSmock.object->activeSelf(), c.bigger);
  }

  Road* road = MakeRoad({{0, 0}, {8, 0}});
  auto* boss = Spawn<BossTankTiger>("BossTankTiger", road);
  ASSERT_TRUE(boss);
  Seconds(2);  // turned toward +x
  // Read before the killing hit, so the wreck is compared with the heading the boss had when it
  // died.
  const float facing = boss->thisMovement.BODY()->eulerAngles().z;
  boss->Hit(1000000);
  eng::GameObject* wreck = engine_->Find("BossWreck");
  ASSERT_TRUE(wreck);
  EXPECT_NEAR(wreck->transform.localEulerAngles().z, facing, 0.01f);
  EXPECT_NEAR((wreck->transform.position().xy() - boss->POS()).magnitude(), 0, 1e-5f);

  // It goes up in a chain of blasts, every one of them seen, that then end themselves.
  const auto* chain = wreck->GetComponent<GroupExplosion>();
  ASSERT_TRUE(chain);
  ASSERT_FALSE(chain->ArrayExplosion.empty());
  std::set<const eng::GameObject*> seen;
  // Looks at every frame because a blast that switches itself off could be missed between wider
  // checks. The set counts a blast once, however many frames it shows.
  for (int i = 0; i < 5 * 60; ++i) {
    Frames(1);
    for (const eng::ObjectPath& blast : chain->ArrayExplosion) {
      ASSERT_TRUE(blast.object);
      if (blast.object->activeSelf()) seen.insert(blast.object);
    }
  }
  EXPECT_EQ(seen.size(), chain->ArrayExplosion.size());
  for (const eng::ObjectPath& blast : chain->ArrayExplosion)
    EXPECT_FALSE(blast.object->activeSelf());
}

TEST_F(EnemyTest, TheBugBossFiresOneRocketPerRocketSlotAtTheStandingTower) {
  Tower* tower = MakeTower({3, 3});
  ASSERT_EQ(live_->thisTowerManager.GetRandomTower(), tower);
  Road* road = MakeRoad({{0, 0}, {0, 40}});
  auto* boss = Spawn<BossBug>("BossBug", road);
  ASSERT_TRUE(boss);
  ASSERT_EQ(boss->LIST_ROCKET.size(), 3u);
  ASSERT_EQ(boss->LIST_TOWER_TAGER.size(), 5u);
  Frames(1);
  EXPECT_EQ(boss->iTotalTargetToShot, 3);

  ASSERT_TRUE(FramesUntil([&] { return boss->isShotting; }, int(boss->fReloadAttack * 60) + 5));
  // Counts a rocket as launched once its target is the tower, so the result comes from the rockets
  // and not from the boss's own counters.
  auto launched = [&] {
    int n = 0;
    for (Rocket* r : boss->LIST_ROCKET) n += r->thisTarget == tower;
    return n;
  };
  EXPECT_EQ(launched(), 0);
  // The checks fall 0.3, 0.6 and 0.9 s into the volley and find one more launch each time; by the
  // third, the volley is over.
  Seconds(0.3f);
  EXPECT_EQ(launched(), 1);
  Seconds(0.3f);
  EXPECT_EQ(launched(), 2);
  Seconds(0.3f);
  EXPECT_EQ(launched(), 3);
  EXPECT_FALSE(boss->isShotting);
  // There are five target slots but three rockets, so slots 3 and 4 must stay empty.
  for (int i = 3; i < 5; ++i) EXPECT_FALSE(boss->LIST_TOWER_TAGER[size_t(i)]);
}

TEST_F(EnemyTest, TheBugBossWithNoTowerStandingEndsItsVolleyAtOnce) {
  Road* road = MakeRoad({{0, 0}, {0, 40}});
  auto* boss = Spawn<BossBug>("BossBug", road);
  ASSERT_TRUE(boss);
  Frames(1);
  boss->Shot();
  EXPECT_FALSE(boss->isShotting);
  for (Rocket* r : boss->LIST_ROCKET) EXPECT_FALSE(r->gameObject().activeSelf());
}

TEST_F(EnemyTest, AnEnemyGunThatAlwaysFiresFirstHitsAtTenSecondsThenEveryFive) {
  Tower* tower = MakeTower({4, 4});
  Road* road = MakeRoad({{0, 0}, {0, 40}});
  Enemy* tank = Make("Tank_6");
  ASSERT_TRUE(tank);
  auto* gun = tank->gameObject().GetComponentInChildren<EnemyGun>(true);
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->thisEnemyOwer, tank);
  gun->fShotProbability = 1;
  tank->Init(road, 0, STATUS::normal, 0.2f);
  ASSERT_TRUE(FramesUntil([&] { return gun->IsInvoking("Shot"); }, 60));
  const float full = tower->thisTowerHp.CURRENT_VALUE();
  // More than three hits' worth of hit points, so the two hits expected below can be subtracted in
  // full.
  ASSERT_GT(full, float(3 * gun->iDamage));

  Seconds(5.1f);
  EXPECT_FALSE(gun->CURRENT_TARGET);  // the first attempt only schedules a choice
  EXPECT_FLOAT_EQ(tower->thisTowerHp.CURRENT_VALUE(), full);
  Seconds(1);
  EXPECT_EQ(gun->CURRENT_TARGET.get(), tower);
  // This brings the time to 5.1 + 1 + 3.7 = 9.8 s with no damage yet. The next 0.2 s reaches 10 s
  // and the first hit, and 5 s more the second.
  Seconds(3.7f);
  EXPECT_FLOAT_EQ(tower->thisTowerHp.CURRENT_VALUE(), full);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(tower->thisTowerHp.CURRENT_VALUE(), full - float(gun->iDamage));
  EXPECT_FALSE(gun->CURRENT_TARGET);
  Seconds(5);
  EXPECT_FLOAT_EQ(tower->thisTowerHp.CURRENT_VALUE(), full - 2.f * float(gun->iDamage));
}

}  // namespace
}  // namespace enemytest
