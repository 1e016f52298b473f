/*
 * Checks the life of a tower: cloning from the catalog, targeting, reloading, upgrades, power-ups,
 * repair, and the site that builds it and is freed again when it falls or is sold. Build clones a
 * template and steps one frame, in which the tower enters the live registry. Targeting tests then
 * call HoldFire and FindEnemy by hand, while timing tests let frames run and compare with the
 * catalog's values. Power-ups arrive through the global event, and destroyed towers are noted by
 * the fixture's own subscription.
 */
#include <algorithm>

#include "battle/shared/ThePoolManager.h"
#include "battle/towers/TowerCannon.h"
#include "battle/towers/TowerPos.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/battle/towers/TowerFixture.h"

namespace towertest {
namespace {

// Every kind of the catalog clones into a tower of that kind with its record and parts.
TEST_F(TowerTest, EveryCatalogKindBuildsFromItsTemplate) {
  const auto& list = TheUnitManager::GetInstance()->thisTowerManager.LIST_TOWER;
  ASSERT_EQ(list.size(), 8u);
  for (const auto& entry : list) {
    SCOPED_TRACE(entry.objPrefab.path);
    eng::GameObject* obj = eng::Resources::Instantiate(entry.objPrefab.path);
    ASSERT_TRUE(obj);
    Tower* t = obj->GetComponent<Tower>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->eTOWER(), entry.eTower);
    // Compares pointers: the tower shares the catalog's record and does not hold a copy.
    EXPECT_EQ(t->DATA(), entry.DATA());
    EXPECT_TRUE(t->thisRotationClass.TRAN_BODY());
    EXPECT_FALSE(t->objCurrentRange.object->activeSelf());
    EXPECT_FALSE(t->thisTowerHp.objHP_BAR()->activeSelf());
    // Checked before any frame has run, so cloning alone must already give the tower its hit
    // points for level 0.
    EXPECT_FLOAT_EQ(t->thisTowerHp.CURRENT_VALUE(), float(entry.DATA()->GetHp(0)));
    Frames(1);
    // The tower registers itself during its first frame, so it is the newest entry only after this
    // step.
    EXPECT_EQ(live_->thisTowerManager.LIST.back(), t);
    EXPECT_TRUE(t->objCurrentRange.object->activeSelf());  // shown once on its first frame
    EXPECT_FALSE(t->objNextRange.object->activeSelf());
  }
}

struct ModeCase {
  MODE mode;
  int expected;  // index into the foes, -1 for none
};

// Three foes in range: near and strong, middle and weak, far and middling.
TEST_F(TowerTest, EachAttackModePicksItsTarget) {
  Tower* t = Build("Cannon");
  HoldFire(t);
  // Foes are placed at fractions of the range, so the test holds whatever range the catalog gives.
  const float r = t->fRANGE();
  std::vector<Enemy*> foes = {Foe({0.2f * r, 0}, 300), Foe({0, 0.5f * r}, 50),
                              Foe({-0.9f * r, 0}, 120)};
  // Distances are 0.2, 0.5 and 0.9 of the range and hit points 300, 50 and 120: the first foe is
  // both nearest and strongest, the second is weakest.
  const ModeCase cases[] = {{MODE::nearest_target, 0},
                            {MODE::weakest_target, 1},
                            {MODE::strongest_target, 0},
                            {MODE::near_the_exit_mode, 0}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(int(c.mode));
    // Changing the mode drops the current target at once; the next search picks a new one.
    t->thisEnemyTarget.TOWER_ATTACK_MODE(c.mode);
    EXPECT_EQ(t->thisEnemyTarget.CURRENT, nullptr);
    t->FindEnemy();
    EXPECT_EQ(t->thisEnemyTarget.CURRENT, foes[size_t(c.expected)]);
  }
  // Two foes fill the ten empty slots of a new tower alternately.
  foes[0]->Hit(100000);
  // A new tower is used because the slots of the first one are already filled by the earlier
  // searches.
  Tower* fresh = Build("Cannon");
  HoldFire(fresh);
  fresh->thisEnemyTarget.TOWER_ATTACK_MODE(MODE::near_the_exit_mode);
  fresh->FindEnemy();
  EXPECT_EQ(fresh->thisEnemyTarget.CURRENT, foes[1]);
  // The first foe is dead, so even slots hold foes[1] and odd slots foes[2], and the target equals
  // slot 0.
  for (size_t i = 0; i < 10; ++i)
    EXPECT_EQ(fresh->thisEnemyTarget.ARRAY_ENEMY[i], foes[1 + i % 2]) << i;
}

TEST_F(TowerTest, RangeEdgeAndTheWeakestCeiling) {
  Tower* t = Build("Cannon");
  HoldFire(t);
  Foe({t->fRANGE() + 0.01f, 0});  // outside: never a candidate
  // Exactly on the edge still counts as in range, so this lone foe fills every slot.
  Enemy* edge = Foe({t->fRANGE(), 0});
  t->FindEnemy();
  for (const eng::Ref<Enemy>& slot : t->thisEnemyTarget.ARRAY_ENEMY) EXPECT_EQ(slot.get(), edge);
  // The nearest search demands a distance below the range, which a foe on the edge does not meet,
  // although the slots hold it. The strongest search compares hit points and does find it.
  EXPECT_EQ(t->thisEnemyTarget.CURRENT, nullptr);  // never the nearest at the edge
  t->thisEnemyTarget.TOWER_ATTACK_MODE(MODE::strongest_target);
  t->FindEnemy();
  EXPECT_EQ(t->thisEnemyTarget.CURRENT, edge);

  // The weakest search has a ceiling: a foe with exactly 100000 hit points is not chosen, one with
  // 99999 is.
  edge->thisEnemyHP.Init(100000);
  t->thisEnemyTarget.TOWER_ATTACK_MODE(MODE::weakest_target);
  t->FindEnemy();
  EXPECT_EQ(t->thisEnemyTarget.CURRENT, nullptr);
  edge->thisEnemyHP.Init(99999);
  t->FindEnemy();
  EXPECT_EQ(t->thisEnemyTarget.CURRENT, edge);
}

// Both foes stand 0.5 from both towers, so nothing but the kind of target each tower accepts can
// decide.
TEST_F(TowerTest, TargetFiltersFollowTheRecord) {
  Tower* cannon = Build("Cannon");
  Tower* flak = Build("Anticraft");
  HoldFire(cannon);
  HoldFire(flak);
  Enemy* soldier = Foe({0.5f, 0});
  Enemy* plane = Foe({0, 0.5f}, 0, "Aricraft_1");
  cannon->FindEnemy();
  flak->FindEnemy();
  EXPECT_EQ(cannon->thisEnemyTarget.CURRENT, soldier);
  EXPECT_EQ(flak->thisEnemyTarget.CURRENT, plane);
  // A target that dies is dropped at once.
  plane->Hit(100000);
  // No search runs in between, so the death itself must clear the target.
  EXPECT_EQ(flak->thisEnemyTarget.CURRENT, nullptr);
}

// The foe is there before the tower, so a target is ready when the first reload ends.
TEST_F(TowerTest, FirstShotComesOneReloadAfterTheFirstFrame) {
  Enemy* foe = Foe({0.5f, 0}, 100000);
  Tower* t = Build("Cannon");
  const float full = HP(foe);
  // Build has already stepped the tower's first frame, so the count starts at one.
  int frames = 1;
  while (HP(foe) == full && frames < 600) {
    Frames(1);
    ++frames;
  }
  // The expected time is one reload plus that first frame, give or take one and a half frames.
  EXPECT_NEAR(float(frames) / 60, t->fReloadTime + 1.0f / 60, 1.5f / 60);
  EXPECT_FLOAT_EQ(HP(foe), full - float(t->iDamage));
}

TEST_F(TowerTest, LevelsTakeTheCatalogStatsAndStopAtSeven) {
  Tower* t = Build("Cannon");
  const TowerData* d = t->DATA();
  const float hp = t->thisTowerHp.ORIGINAL_VALUE();
  // The level is checked before each upgrade. Six upgrades lead from level 0 to the seventh level;
  // the one made in the last pass already meets the limit and changes nothing.
  for (int L = 0; L < 7; ++L) {
    SCOPED_TRACE(L);
    EXPECT_EQ(int(t->eTOWER_LEVEL()), L);
    EXPECT_FLOAT_EQ(t->fRANGE(), d->GetRange(L));
    EXPECT_EQ(t->iDamage, d->GetDamage(L));
    EXPECT_FLOAT_EQ(t->fReloadTime, d->GetActtackSpeed(L));
    // No frame runs between an upgrade and this check, so the timer still holds the whole new
    // reload time. The first pass is left out because the new tower's timer has already been
    // running.
    if (L > 0) {
      EXPECT_FLOAT_EQ(t->fCountTimeToShot, t->fReloadTime);  // a full reload
    }
    t->Upgrade();
  }
  EXPECT_EQ(t->eTOWER_LEVEL(), LEVEL::level_7);
  EXPECT_FLOAT_EQ(t->thisTowerHp.ORIGINAL_VALUE(), hp);  // upgrades never change hit points
  // Hidden first, so that the refused upgrade would be noticed if it showed the next range again.
  t->objNextRange.object->SetActive(false);
  t->Upgrade();
  EXPECT_EQ(t->eTOWER_LEVEL(), LEVEL::level_7);
  EXPECT_FALSE(t->objNextRange.object->activeSelf());
  EXPECT_TRUE(t->objCurrentRange.object->activeSelf());
  EXPECT_TRUE(t->thisTowerEffect.objUpgrade.object->activeSelf());
}

TEST_F(TowerTest, HellFireStacksAndEndsOnTheLevelValues) {
  Tower* t = Build("Cannon");
  const int damage = t->iDamage;
  const float reload = t->fReloadTime;
  const float time = t->thisPowerUpEffect.fTimeOfHellfire();
  // The effect must last longer than a second, so that the second power-up half a second later
  // falls inside the first.
  ASSERT_GT(time, 1.0f);
  // The position is far from the tower at the origin, yet the tower reacts: the effect does not
  // depend on distance.
  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::hell_fire, {50, 50}, 1);
  EXPECT_EQ(t->iDamage, damage * 3);
  EXPECT_FLOAT_EQ(t->fReloadTime, reload / 3);
  EXPECT_TRUE(t->thisTowerEffect.objHellfireCircle.object->activeSelf());
  Seconds(0.5f);
  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::hell_fire, {50, 50}, 1);
  // The second episode multiplies the current values and not the level's: 3 * 3 gives nine times
  // the damage at a ninth of the reload time.
  EXPECT_EQ(t->iDamage, damage * 9);
  EXPECT_FLOAT_EQ(t->fReloadTime, reload / 9);
  // Now 0.05 s past the end of the first episode, while the second would run for another 0.45 s.
  Seconds(time - 0.5f + 0.05f);
  EXPECT_EQ(t->iDamage, damage);  // the first episode restores the level's values
  EXPECT_FLOAT_EQ(t->fReloadTime, reload);
  EXPECT_FALSE(t->thisTowerEffect.objHellfireCircle.object->activeSelf());
  // The second episode has ended here too. It must set the level's values again and not divide by
  // three, which would leave the damage too low.
  Seconds(0.5f);
  EXPECT_EQ(t->iDamage, damage);
}

TEST_F(TowerTest, RepairRunsOnceAndMoreHeartRepairsAtOnce) {
  Tower* t = Build("Cannon");
  const float full = t->thisTowerHp.ORIGINAL_VALUE();
  // Leaves about 40% of the hit points: enough loss for the alarm, too little for the smoke. The
  // 80% hit further down leaves about 20% and brings the smoke.
  t->Hit(int(full * 0.6f));
  EXPECT_TRUE(t->thisTowerHp.objHP_BAR()->activeSelf());
  EXPECT_TRUE(t->thisTowerEffect.objHpAlarm.object->activeSelf());
  EXPECT_FALSE(t->thisTowerEffect.objEffSmock.object->activeSelf());
  const float delay = t->DATA()->fREPARING_TIME();
  // Keeps the waits below positive and makes the second request fall within the first repair.
  ASSERT_GT(delay, 1.0f);
  t->RepairFullHp(false);
  EXPECT_TRUE(t->isFixing);
  EXPECT_TRUE(t->thisTowerEffect.objWrench.object->activeSelf());
  Seconds(delay - 0.5f);
  t->RepairFullHp(false);  // ignored: the first repair still ends on time
  // Ends 0.05 s after the first repair is due. Had the second request restarted the delay, the
  // tower would still be damaged here.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(t->thisTowerHp.CURRENT_VALUE(), full);
  EXPECT_FALSE(t->isFixing);
  EXPECT_FALSE(t->thisTowerEffect.objWrench.object->activeSelf());
  EXPECT_FALSE(t->thisTowerEffect.objHpAlarm.object->activeSelf());

  t->Hit(int(full * 0.8f));
  EXPECT_TRUE(t->thisTowerEffect.objEffSmock.object->activeSelf());
  TheEventManager::PostEvent_OnPowerUpActived(POWER_UP::more_heart, {50, 50}, 1);
  EXPECT_TRUE(t->thisTowerEffect.objHeartEffect.object->activeSelf());
  // A few frames are enough, far less than the normal repair delay of over a second.
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(t->thisTowerHp.CURRENT_VALUE(), full);
}

// A site as the level generator writes it.
TowerPos* MakeSite(eng::Engine& engine, eng::Vec2 pos) {
  // Builds the object by hand: a sprite marker, a build bar with its fill, and a collider.
  // TowerPos is added after them, and its bar references must be filled in before the first build
  // uses them.
  eng::GameObject* site = engine.CreateObject("Site");
  site->transform.position({pos.x, pos.y, 0});
  engine.CreateObject("Marker", site)->AddComponent<eng::SpriteRenderer>();
  eng::GameObject* bar = engine.CreateObject("BuildBar", site);
  eng::GameObject* fill = engine.CreateObject("Fill", bar);
  site->AddComponent<eng::BoxCollider2D>();
  TowerPos* p = site->AddComponent<TowerPos>();
  p->thisTimeToBuild.objBAR.object = bar;
  p->thisTimeToBuild.tranHP.object = fill;
  // The bar starts hidden, so seeing it active later proves that building has begun.
  bar->SetActive(false);
  return p;
}

TEST_F(TowerTest, SiteBuildsOnTimeAndIsFreedWhenItsTowerFalls) {
  TowerPos* site = MakeSite(*engine_, {2, 1});
  const TowerData* cannon =
      TheUnitManager::GetInstance()->thisTowerManager.Get(TheEnumManager::TOWER::cannon)->DATA();
  cannon->Build(site);  // through the catalog's hook
  const float time = cannon->GetBuildingTime();
  EXPECT_TRUE(site->isBuilding);
  EXPECT_TRUE(site->thisTimeToBuild.ACTIVE());
  // The build timer counts down from the whole building time to zero, so halfway through its
  // factor is about 0.5.
  EXPECT_FLOAT_EQ(site->thisTimeToBuild.CURRENT_VALUE(), time);
  Seconds(time / 2);
  EXPECT_NEAR(site->thisTimeToBuild.fFACTOR(), 0.5f, 0.02f);
  EXPECT_EQ(site->TOWER(), nullptr);
  int frames = 0;
  while (!site->TOWER() && frames++ < 600) Frames(1);
  Tower* t = site->TOWER();
  ASSERT_TRUE(t);
  EXPECT_NEAR(site->thisTimeToBuild.CURRENT_VALUE(), 0, 0.02f);
  EXPECT_FALSE(site->isBuilding);
  EXPECT_FALSE(site->thisTimeToBuild.ACTIVE());
  // The tower becomes a child of its site and stands at the same position.
  EXPECT_EQ(t->gameObject().parent(), &site->gameObject());
  EXPECT_EQ(t->POS(), site->POS());
  // An occupied site is made transparent and its collider is switched off; both must come back
  // once the tower is gone.
  EXPECT_EQ(site->thisSpriteRender->color.a, 0);
  EXPECT_FALSE(site->thisBoxCollider2D->enabled());
  // The new tower needs its first frame to enter the live registry.
  Frames(1);
  EXPECT_EQ(live_->thisTowerManager.LIST.size(), 1u);

  // Counts the explosions now visible in the shared pool, skipping empty entries. Comparing the
  // counts before and after shows how many the fall added.
  auto explosionsShown = [] {
    const auto* pool = ThePoolManager::GetInstance()->Get(ThePoolManager::ID_OBJECT::eff_explosion);
    return std::count_if(pool->LIST_OBJ.begin(), pool->LIST_OBJ.end(),
                         [](const auto& o) { return o && o->activeSelf(); });
  };
  const auto before = explosionsShown();
  // The first hit takes the tower out of the registry and shows one explosion. The object remains
  // until the frame ends, so the second hit still reaches it and must add neither an explosion nor
  // an event.
  t->Hit(100000);
  t->Hit(100000);  // a second splash in the frame that destroys it: no second destruction
  EXPECT_TRUE(live_->thisTowerManager.LIST.empty());
  EXPECT_EQ(explosionsShown(), before + 1);
  Frames(1);  // removed at the end of the frame
  ASSERT_EQ(destroyedTowers_.size(), 1u);
  EXPECT_EQ(destroyedTowers_[0], t);
  // The site is looked at after the frame, when the tower object is really gone.
  EXPECT_EQ(site->TOWER(), nullptr);
  EXPECT_EQ(site->thisSpriteRender->color.a, 1);
  EXPECT_TRUE(site->thisBoxCollider2D->enabled());
}

TEST_F(TowerTest, SellingFreesTheSiteToo) {
  TowerPos* site = MakeSite(*engine_, {0, 0});
  site->Build(TheEnumManager::TOWER::soldier, 0.5f);
  // The second order comes while the first is still under way, so the finished tower must be the
  // soldier one.
  site->Build(TheEnumManager::TOWER::cannon, 0.5f);  // a busy site takes no second build
  Seconds(0.6f);
  ASSERT_TRUE(site->TOWER());
  EXPECT_EQ(site->TOWER()->eTOWER(), TheEnumManager::TOWER::soldier);
  // Lets the tower register first, so the empty list after the sale proves that selling removed
  // it.
  Frames(1);
  site->TOWER()->Sell();
  EXPECT_TRUE(live_->thisTowerManager.LIST.empty());
  Frames(1);
  EXPECT_EQ(site->TOWER(), nullptr);
  EXPECT_TRUE(site->thisBoxCollider2D->enabled());
}

}  // namespace
}  // namespace towertest
