/*
 * Follows enemies through their lives on small hand-made roads, from catalog template and delayed
 * start through walking, damage, freezing and payment to their end. An enemy is made inactive,
 * Init gives it a road and a delay, and it counts as alive only after enough frames have run. It
 * ends either by losing its hit points or by reaching the last road point, and both endings are
 * recorded in destroyed_. Tests that look at coins or hearts create the wallet before spawning,
 * which also puts a level in place.
 */
#include "battle/shared/Rocket.h"
#include "data/MyMath.h"
#include "data/TheUnitManager.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

// Every kind of the catalog clones into a working enemy of that kind.
TEST_F(EnemyTest, EveryCatalogKindHasATemplateWithItsRecordBodyShadowAndAnUprightBar) {
  const auto& list = TheUnitManager::GetInstance()->thisEnemyManager.LIST_ENEMY;
  ASSERT_EQ(list.size(), 22u);
  for (const auto& entry : list) {
    SCOPED_TRACE(entry.objPrefab.path);
    ASSERT_FALSE(entry.objPrefab.empty());
    eng::GameObject* obj = eng::Resources::Instantiate(entry.objPrefab.path);
    ASSERT_TRUE(obj);
    Enemy* e = obj->GetComponent<Enemy>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->eEnemy, entry.eEnemy);
    EXPECT_EQ(e->DATA(), entry.DATA());
    ASSERT_TRUE(e->thisMovement.BODY());
    ASSERT_TRUE(e->thisMovement.SHADOW());
    ASSERT_TRUE(e->thisEnemyHP.tranHP.object);
    ASSERT_TRUE(e->thisEnemyHP.objBAR.object);
    EXPECT_EQ(e->thisEnemyHP.objBAR.object->parent(), obj);  // not turned with the body
    EXPECT_TRUE(e->thisEnemyEffect.objFreeze.object);
    EXPECT_FALSE(e->thisEnemyEffect.isFreezing());
    // Init was not called on this clone, so it must know its kind and record without counting as
    // alive.
    EXPECT_FALSE(e->IS_ALIVE());
  }
}

// Enemies of a kind sent at the tightest rhythm of their sub-waves walk in a line; each
// must still show a bar of its own.
TEST_F(EnemyTest, EnemiesInALineShowSeparateHealthBars) {
  Road* road = MakeRoad({{-40, 0}, {40, 0}});
  // Taken from a default SubWave, so a change to that default also changes the spacing tested
  // here.
  const float delay = TheLevel::SubWave{}.fTimeDelay;
  for (const auto& entry : TheUnitManager::GetInstance()->thisEnemyManager.LIST_ENEMY) {
    if (entry.DATA()->isBoss) continue;  // one a wave
    SCOPED_TRACE(entry.objPrefab.path);
    std::vector<Enemy*> line;
    for (int i = 0; i < 2; ++i) {
      eng::GameObject* obj = eng::Resources::Instantiate(entry.objPrefab.path);
      ASSERT_TRUE(obj);
      obj->SetActive(false);
      Enemy* e = obj->GetComponent<Enemy>();
      e->Init(road, 0, STATUS::normal, 0.2f);
      line.push_back(e);
      // Soldiers come in groups a third of the delay apart.
      Seconds(e->eEnemyGroup() == Enemy::ENEMY_GROUP::soldier ? delay / 3 : delay);
    }
    // Gives the second enemy time to get past its 0.2 s activation delay and walk behind the
    // first.
    Seconds(1);
    ASSERT_TRUE(line[0]->IS_ALIVE() && line[1]->IS_ALIVE());
    const eng::GameObject* bar = line[0]->thisEnemyHP.objBAR.object;
    // The sprite's size is in its own units; the world scale turns it into a width that can be
    // compared with the distance between positions.
    const float width =
        bar->GetComponent<eng::SpriteRenderer>()->size.x * bar->transform.lossyScale().x;
    const float apart = std::abs(line[0]->POS().x - line[1]->POS().x);
    EXPECT_GE(apart - width, 0.08f) << "bars " << width << " wide, " << apart << " apart";
    // Both are removed, and the engine stepped, before the next kind starts on the same road.
    for (Enemy* e : line) engine_->Destroy(&e->gameObject());
    Frames();
  }
}

TEST_F(EnemyTest, ALifeWaitsItsDelayThenWalksATwoPointRoadToItsExactEnd) {
  Road* road = MakeRoad({{0, 0}, {3, 0}});
  Enemy* e = Make("Sodier_1");
  ASSERT_TRUE(e);
  // The 0.4 offset must leave no trace here: the start takes none, and on a two-point road the
  // only target is the last point.
  e->Init(road, 0.4f, STATUS::normal, 0.2f);
  EXPECT_EQ(e->POS(), (eng::Vec2{0, 0}));
  EXPECT_EQ(e->thisMovement.vTargetPos, (eng::Vec2{3, 0}));  // the last point: no offset
  // 0.1 s falls short of the 0.2 s activation delay. The further 0.15 s below brings the total to
  // 0.25 s, just past it.
  Seconds(0.1f);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_FALSE(e->IS_ALIVE());
  EXPECT_EQ(Alive(), 0);
  Seconds(0.15f);
  EXPECT_TRUE(e->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(e->thisEnemyHP.CURRENT_VALUE(), float(e->DATA()->iBaseHP));
  EXPECT_EQ(Alive(), 1);

  ASSERT_TRUE(FramesUntil([&] { return !e->IS_ALIVE(); }, 4 * 60));
  EXPECT_LT((e->POS() - eng::Vec2{3, 0}).sqrMagnitude(), 1e-10f);
  EXPECT_FALSE(e->thisMovement.MOVE());
  EXPECT_EQ(e->thisMovement.ROAD(), nullptr);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_EQ(Alive(), 0);
  // An escape is reported through the same event as a kill, but without releasing soldiers.
  ASSERT_EQ(destroyed_.size(), 1u);
  EXPECT_FALSE(destroyed_[0]->isReleasedSoldiers);
}

TEST_F(EnemyTest, IntermediatePointsTakeTheOffsetAndTheLastIsReachedExactly) {
  Road* road = MakeRoad({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  Enemy* e = Spawn("Car_1", road, STATUS::normal, 0.5f);
  ASSERT_TRUE(e);
  std::vector<eng::Vec2> targets{e->thisMovement.vTargetPos};
  std::vector<int> indices{e->thisMovement.iIndexRoad};
  // The limit of 3600 frames makes an enemy that gets stuck fail the checks below and not hang the
  // test.
  for (int i = 0; i < 60 * 60 && e->IS_ALIVE(); ++i) {
    Frames(1);
    // Only changes are recorded, so each target appears once however many frames the enemy spends
    // walking to it.
    if (!(e->thisMovement.vTargetPos == targets.back())) {
      targets.push_back(e->thisMovement.vTargetPos);
      indices.push_back(e->thisMovement.iIndexRoad);
    }
  }
  // The target in place at the start is the plain point {2, 0}. The next, {2, 2}, takes 0.5 on
  // both axes and becomes {2.5, 2.5}, and the last is used exactly as it is.
  const std::vector<eng::Vec2> expected{{2, 0}, {2.5f, 2.5f}, {0, 2}};
  EXPECT_EQ(targets, expected);
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
  EXPECT_LT((e->POS() - eng::Vec2{0, 2}).sqrMagnitude(), 1e-10f);
  EXPECT_EQ(destroyed_.size(), 1u);
}

TEST_F(EnemyTest, ARoadPointWhereTheEnemyStandsIsPassedNotWaitedFor) {
  struct Case {
    const char* name;
    std::vector<eng::Vec2> points;
  };
  // A repeated point makes a leg of zero length, which gives no direction to walk in. The cases
  // put such a leg at the start, in the middle, at the end and along the whole road.
  const Case cases[] = {
      {"second point on the first", {{0, 0}, {0, 0}, {3, 0}}},
      {"a point repeated mid-road", {{0, 0}, {2, 0}, {2, 0}, {2, 2}}},
      {"the last point repeated", {{0, 0}, {2, 0}, {2, 0}}},
      {"every point the same", {{1, 1}, {1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wait below ends as soon as this list has an entry, so one left from the previous case
    // would end it at once.
    destroyed_.clear();
    Road* road = MakeRoad(c.points);
    Enemy* e = Make("Car_1");
    ASSERT_TRUE(e);
    e->Init(road, 0, STATUS::normal, 0.2f);
    ASSERT_TRUE(FramesUntil([&] { return !destroyed_.empty(); }, 10 * 60));
    EXPECT_LT((e->POS() - c.points.back()).sqrMagnitude(), 1e-10f);
    EXPECT_FALSE(e->thisMovement.MOVE());
    EXPECT_EQ(destroyed_.size(), 1u);
  }
}

TEST_F(EnemyTest, SpecialVariantsChangeSpeedHitPointsScaleAndHeartCost) {
  // Created before any enemy, so that the level is there when their hit points are worked out.
  ThePlayer& wallet = Wallet(100, 50);
  Road* longRoad = MakeRoad({{0, 0}, {50, 0}});
  // Supplies the baseline for the cases below. Its long road keeps it walking while they run, so
  // that its own escape does not take hearts from the wallet.
  Enemy* normal = Spawn("Tank_1", longRoad);
  ASSERT_TRUE(normal);
  const float hp = normal->thisEnemyHP.ORIGINAL_VALUE();
  const float speed = normal->DATA()->fSpeed;
  const eng::Vec3 scale = normal->vOriginalScale;
  const int heart = normal->DATA()->iHeart;
  EXPECT_FLOAT_EQ(normal->SPEED(), speed);

  // The numbers multiply the baseline. A stronger tank, for example, walks at half speed with 30
  // times the hit points, is drawn at 1.5 times the size and costs twice the hearts.
  struct Case {
    STATUS status;
    float speed, hp, scale;
    int hearts;
  } cases[] = {{STATUS::normal, 1, 1, 1, 1},
               {STATUS::stronger, 0.5f, 30, 1.5f, 2},
               {STATUS::faster, 1.6f, 1, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.status));
    Road* road = MakeRoad({{0, 0}, {0.3f, 0}});
    Enemy* e = Spawn("Tank_1", road, c.status);
    ASSERT_TRUE(e);
    EXPECT_FLOAT_EQ(e->SPEED(), speed * c.speed);
    EXPECT_FLOAT_EQ(e->thisMovement.fSpeed, speed * c.speed);
    EXPECT_FLOAT_EQ(e->thisEnemyHP.ORIGINAL_VALUE(), hp * c.hp);
    EXPECT_FLOAT_EQ(e->thisEnemyHP.CURRENT_VALUE(), hp * c.hp);
    EXPECT_EQ(e->TRAN()->localScale(), scale * c.scale);
    // Read afresh for each case because every escape lowers the wallet: with a record cost of 3,
    // the three cases would take 3, 6 and 6 hearts.
    const int before = wallet.iHEART();
    const int coins = wallet.iMONEY();
    ASSERT_TRUE(FramesUntil([&] { return !e->IS_ALIVE(); }, 10 * 60));
    EXPECT_EQ(before - wallet.iHEART(), heart * c.hearts);
    EXPECT_EQ(wallet.iMONEY(), coins);  // an escape pays nothing
  }
  // With the level, hit points follow the level's formula.
  EXPECT_EQ(int(hp), MyMath::GetEnemyHp(0, TheLevel::GetInstance()->eSTAR_MODE(), 0, 1, 1, 1,
                                        normal->DATA()->iBaseHP));
}

TEST_F(EnemyTest, AKillPaysOnceAndLaterHitsInTheSameFrameDoNothing) {
  ThePlayer& wallet = Wallet(100, 20);
  Road* road = MakeRoad({{0, 0}, {50, 0}});
  Enemy* e = Spawn("Tank_2", road);
  ASSERT_TRUE(e);
  const float hp = e->thisEnemyHP.CURRENT_VALUE();
  e->Hit(10);
  EXPECT_FLOAT_EQ(e->thisEnemyHP.CURRENT_VALUE(), hp - 10);
  // Far more damage than is left, yet the value must stop at 0 and not go negative. The hit after
  // it finds the enemy already dead.
  e->Hit(int(hp) * 5);
  e->Hit(5);
  EXPECT_EQ(e->thisEnemyHP.CURRENT_VALUE(), 0);
  EXPECT_EQ(wallet.iMONEY(), 100 + EnemyData::iCOIN());
  EXPECT_EQ(wallet.iHEART(), 20);
  EXPECT_EQ(destroyed_.size(), 1u);
  EXPECT_EQ(Alive(), 0);
  EXPECT_FALSE(e->gameObject().activeSelf());
  // Gives a delayed second report of the same death time to arrive; there must be none.
  Seconds(0.5f);
  EXPECT_EQ(destroyed_.size(), 1u);
}

TEST_F(EnemyTest, FreezeAndSlowDownRunIndependentlyAndFreezeEndsAtCatalogSpeed) {
  Road* road = MakeRoad({{0, 0}, {50, 0}});
  Enemy* e = Spawn("Tank_1", road, STATUS::faster);
  ASSERT_TRUE(e);
  const float catalog = e->DATA()->fSpeed;
  e->thisMovement.fTimeSlowDown = 1;  // as the freeze tower starts it
  e->SlownDown(true);
  ASSERT_TRUE(e->thisEnemyEffect.objFreezeSlowDown.at(0).object);
  EXPECT_TRUE(e->thisEnemyEffect.objFreezeSlowDown[0].object->activeSelf());

  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::freeze, e->POS(), 1);
  EXPECT_EQ(e->SPEED(), 0);
  EXPECT_TRUE(e->thisEnemyEffect.isFreezing());
  const eng::Vec2 at = e->POS();
  Seconds(1.5f);  // the slow-down has run out, the freeze has not
  EXPECT_LE(e->thisMovement.fTIME_SLOW_DOWN(), 0);
  EXPECT_TRUE(e->thisEnemyEffect.isFreezing());
  EXPECT_EQ(e->POS(), at);
  // This makes 4.5 s since the freeze began, by which time it must have ended.
  Seconds(3);
  EXPECT_FALSE(e->thisEnemyEffect.isFreezing());
  // With a record speed of 1, this tank would start at 1.6, stand at 0 while frozen, and then go
  // on at 1.
  EXPECT_FLOAT_EQ(e->SPEED(), catalog);  // the faster multiplier is not applied again
  Seconds(0.5f);
  EXPECT_GT(e->POS().x, at.x);
}

TEST_F(EnemyTest, FreezeSparesAircraftAndTheBigBombHitsEveryKindInRange) {
  Road* ground = MakeRoad({{0, 0}, {50, 0}});
  Road* air = MakeRoad({{0, 0.5f}, {50, 0.5f}});
  // The stronger variant raises hit points enough for the bomb's 1000 to be subtracted in full; a
  // lethal hit would stop at 0 and hide the amount.
  Enemy* plane = Spawn("Aricraft_2", air, STATUS::stronger);
  Enemy* tank = Spawn("Tank_3", ground, STATUS::stronger);
  Enemy* far = Spawn("Tank_3", MakeRoad({{20, 0}, {50, 0}}), STATUS::stronger);
  ASSERT_TRUE(plane && tank && far);

  const float planeSpeed = plane->SPEED();
  // A radius of 2 takes in both the plane and the first tank, so the plane is spared for its kind,
  // while the tank that started at x = 20 is spared by distance.
  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::freeze, {0, 0}, 2);
  EXPECT_FLOAT_EQ(plane->SPEED(), planeSpeed);
  EXPECT_FALSE(plane->thisEnemyEffect.isFreezing());
  EXPECT_TRUE(tank->thisEnemyEffect.isFreezing());
  EXPECT_FALSE(far->thisEnemyEffect.isFreezing());

  const float planeHp = plane->thisEnemyHP.CURRENT_VALUE();
  const float tankHp = tank->thisEnemyHP.CURRENT_VALUE();
  const float farHp = far->thisEnemyHP.CURRENT_VALUE();
  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::big_bomb, {0, 0}, 3);
  EXPECT_FLOAT_EQ(plane->thisEnemyHP.CURRENT_VALUE(), planeHp - 1000);
  EXPECT_FLOAT_EQ(tank->thisEnemyHP.CURRENT_VALUE(), tankHp - 1000);
  EXPECT_FLOAT_EQ(far->thisEnemyHP.CURRENT_VALUE(), farHp);
}

TEST_F(EnemyTest, EveryRocketExplosionDamagesAliveEnemiesWithinItsRange) {
  Enemy* near = Spawn("Tank_4", MakeRoad({{0, 0}, {0, 50}}));
  Enemy* far = Spawn("Tank_4", MakeRoad({{5, 0}, {5, 50}}));
  ASSERT_TRUE(near && far);
  eng::GameObject* obj = engine_->CreateObject("Rocket");
  Rocket* rocket = obj->AddComponent<Rocket>();
  rocket->eTARGET = Rocket::TARGET::tower;  // aimed at a tower, it still hurts enemies
  rocket->iDamage = 40;
  rocket->fRange = 1;
  // The near tank is exactly 1 unit away with a range of 1, so the limit itself counts as inside.
  // The far one, on a parallel road 5 units over, is about 4 units from the rocket.
  obj->transform.position({near->POS().x + 1, near->POS().y, 0});  // on the boundary
  const float nearHp = near->thisEnemyHP.CURRENT_VALUE();
  const float farHp = far->thisEnemyHP.CURRENT_VALUE();
  // Posting the event directly means no frame passes between reading the hit points and checking
  // them, so the difference is the rocket's damage alone.
  TheEventManager::PostMyGameEvent_OnRocketExploision(rocket);
  EXPECT_FLOAT_EQ(near->thisEnemyHP.CURRENT_VALUE(), nearHp - 40);
  EXPECT_FLOAT_EQ(far->thisEnemyHP.CURRENT_VALUE(), farHp);
}

}  // namespace
}  // namespace enemytest
