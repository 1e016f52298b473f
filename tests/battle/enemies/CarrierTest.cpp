/*
 * Checks the soldiers a truck carries: how many it has in each life, and what becomes of them when
 * it is killed or gets through. Fixed seeds make the random draw repeatable, while the release
 * tests overwrite the count so that the draw cannot decide the outcome. Released soldiers are
 * picked out by kind from the live enemy list once their activation delay has passed.
 */
#include <set>

#include "tests/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

std::vector<Enemy*> Soldiers(TheGameplayObjManager& live) {
  std::vector<Enemy*> out;
  for (Enemy* e : live.thisEnemyManager.LIST_ENEMY_ON_GAMEPLAY)
    if (e->eEnemy == TheEnumManager::ENEMIES::sodier_1) out.push_back(e);
  return out;
}

TEST_F(EnemyTest, ACarrierCountIsRedrawnBelowItselfAtEveryLife) {
  std::set<int> firstLives;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    eng::Random::InitState(seed);
    Enemy* truck = Make("Car_3");
    ASSERT_TRUE(truck);
    ASSERT_FALSE(truck->thisSoldierContainer.isHard);
    ASSERT_EQ(truck->thisSoldierContainer.iSOLDIER(), 3);
    truck->Init(nullptr, 0, STATUS::normal, 0.2f);
    const int first = truck->thisSoldierContainer.iSOLDIER();
    firstLives.insert(first);
    truck->Init(nullptr, 0, STATUS::normal, 0.2f);
    const int second = truck->thisSoldierContainer.iSOLDIER();
    SCOPED_TRACE(seed);
    EXPECT_GE(second, 0);
    // The draw excludes the current count: the template's 3 gives 0 to 2, a 2 then gives 0 or 1,
    // and a 0 stays 0.
    EXPECT_LE(second, first == 0 ? 0 : first - 1);
  }
  EXPECT_EQ(firstLives, (std::set<int>{0, 1, 2}));
}

TEST_F(EnemyTest, AKilledCarrierReleasesSoldiersThatContinueFromItsProgress) {
  Road* road = MakeRoad({{0, 0}, {1, 0}, {1, 6}, {1, 12}});
  Enemy* truck = Spawn("Car_3", road);
  ASSERT_TRUE(truck);
  // Index 2 is the point {1, 6}, so the truck dies partway along the road, and soldiers that
  // started from the beginning would show a different index and target.
  ASSERT_TRUE(FramesUntil([&] { return truck->thisMovement.iIndexRoad == 2; }));
  Seconds(0.5f);
  truck->thisSoldierContainer.iNumberOfSoldierToBring = 3;
  const eng::Vec2 at = truck->POS();
  const eng::Vec2 target = truck->thisMovement.vTargetPos;

  truck->Hit(100000);
  EXPECT_TRUE(truck->isReleasedSoldiers);
  EXPECT_EQ(truck->thisSoldierContainer.iSOLDIER(), 3);  // left as it was
  EXPECT_EQ(Alive(), 0);  // the soldiers wait their activation like any enemy
  Seconds(0.2f);
  std::vector<Enemy*> soldiers = Soldiers(*live_);
  ASSERT_EQ(soldiers.size(), 3u);
  for (Enemy* s : soldiers) {
    EXPECT_LE((s->POS() - at).magnitude(), 1.5f + 0.05f);
    EXPECT_EQ(s->thisMovement.ROAD(), road);
    EXPECT_EQ(s->thisMovement.iIndexRoad, 2);
    EXPECT_EQ(s->thisMovement.vTargetPos, target);
    EXPECT_EQ(s->eSPECIAL_STATUS(), STATUS::normal);
  }
  // A new life of the carrier clears the flag.
  truck->Init(road, 0, STATUS::normal, 0.2f);
  EXPECT_FALSE(truck->isReleasedSoldiers);
}

TEST_F(EnemyTest, ACarrierThatEscapesReleasesNobody) {
  Road* road = MakeRoad({{0, 0}, {0.3f, 0}});
  Enemy* truck = Spawn("Car_3", road);
  ASSERT_TRUE(truck);
  // Set after Spawn, because Init redraws the count. With three aboard, an empty release cannot be
  // put down to a draw of 0.
  truck->thisSoldierContainer.iNumberOfSoldierToBring = 3;
  ASSERT_TRUE(FramesUntil([&] { return !truck->IS_ALIVE(); }, 120));
  EXPECT_FALSE(truck->isReleasedSoldiers);
  Seconds(0.5f);
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(destroyed_.size(), 1u);
}

}  // namespace
}  // namespace enemytest
