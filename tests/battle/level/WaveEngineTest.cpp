/*
 * Checks how a level schedules its waves, spawns enemies from them, reuses pooled enemies and
 * moves on to the next wave or to victory. The cases run the battle scene built by the base
 * fixture: config is set first where the schedule or the pools depend on it, then StartBattle
 * steps frames until the wave list is filled. Later steps either launch a wave for real or fake
 * its progress through the spawn counters and then run the enemy-destroyed handler. Results are
 * read from the wave manager, the live enemy registry, the visible road buttons and the game
 * status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/enemies/Enemy.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "core/TheEventManager.h"
#include "data/TheUnitManager.h"
#include "engine/Random.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {
namespace {

using ENEMIES = TheEnumManager::ENEMIES;

class WaveEngine : public BattleTest {
 protected:
  // Every sub-wave of the wave spawned, without putting an enemy on the map.
  static void MarkSpawned(TheLevel::Wave& wave) {
    // A sub-wave counts as fully spawned once its counter reaches its quota, so raising the
    // counter stands for the spawning while the live registry stays as it was.
    for (auto& sub : wave.LIST_SUB_WAVE) sub.iCountNumber = sub.iNumber();
  }
  int CurrentIndex() { return waves().CURRENT_WAVE()->iIndexWave; }
};

// The schedule is rebuilt for each case with Init, which must replace the old waves: the list
// still holds 15 after every pass.
TEST_F(WaveEngine, TheScheduleFollowsTheSubWaveTableAndTheSpecialQuotaRules) {
  struct Case {
    bool special;
    uint64_t seed;
  };
  for (Case c : {Case{false, 3}, Case{true, 7}, Case{true, 11}}) {
    SCOPED_TRACE(c.special);
    // Seeding before Init makes the random choices of kinds and special quotas repeat from run to
    // run.
    eng::Random::InitState(c.seed);
    level_->thisLevelConfig.iContainSpecialEnemy = c.special;
    level_->thisLevelConfig.iNumberEnemyOfSubWave = 20;
    // Needed on the first pass only; afterwards the list is filled and Init alone rebuilds it from
    // the changed config.
    if (waves().LIST_WAVE.empty()) StartBattle();
    waves().Init();

    const auto& kinds = level_->thisLevelConfig.LIST_ENEMIES_CONFIG;
    // Number of sub-waves for each wave index: wave 0 has one, wave 7 has five, wave 14 has six.
    const int expected[15] = {1, 1, 1, 2, 2, 3, 3, 5, 5, 5, 5, 6, 6, 6, 6};
    // An ASSERT, because the loop below indexes fifteen entries.
    ASSERT_EQ(waves().LIST_WAVE.size(), 15u);
    int total11 = 0;
    bool sawSpecial = false;
    for (int i = 0; i < 15; ++i) {
      const TheLevel::Wave& wave = waves().LIST_WAVE[size_t(i)];
      EXPECT_EQ(wave.iIndexWave, i);
      EXPECT_EQ(wave.isLastWave, i == 14);
      ASSERT_EQ(int(wave.LIST_SUB_WAVE.size()), expected[i]) << "wave " << i;
      for (const auto& sub : wave.LIST_SUB_WAVE) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), sub.eEnemies), kinds.end());
        // Each kind walks a road of its own kind.
        ASSERT_TRUE(sub.thisRoad);
        // The catalog decides whether a kind flies; the road type has to agree in both directions,
        // so a ground unit on an air road fails too.
        const bool air = TheUnitManager::GetInstance()->thisEnemyManager.IsAirforce(sub.eEnemies);
        EXPECT_EQ(sub.thisRoad->eRoad == Road::KIND_OF_ENEMY::air_force, air);
        // Waves 0 and 1 hold no special enemies even when the level allows them; from wave 2 on,
        // each sub-wave of such a level has one or two.
        if (i < 2 || !c.special)
          EXPECT_EQ(sub.iSpecialEnemyNum, 0) << "wave " << i;
        else
          EXPECT_TRUE(sub.iSpecialEnemyNum == 1 || sub.iSpecialEnemyNum == 2) << "wave " << i;
        sawSpecial |= sub.iSpecialEnemyNum > 0;
        // Wave 11 has six sub-waves, so with 20 enemies configured for each the total must be 6 *
        // 20 = 120.
        if (i == 11) total11 += sub.iNumber();
      }
    }
    EXPECT_EQ(sawSpecial, c.special);
    EXPECT_EQ(waves().LIST_WAVE[0].LIST_SUB_WAVE[0].eEnemies, kinds.at(0));
    EXPECT_EQ(total11, 120);
    EXPECT_EQ(waves().CURRENT_WAVE(), &waves().LIST_WAVE[0]);
    // Get clamps its index: -4 gives the first wave and 99 gives the last, never null here.
    EXPECT_EQ(waves().Get(-4), &waves().LIST_WAVE[0]);
    EXPECT_EQ(waves().Get(99), &waves().LIST_WAVE[14]);
  }
}

// Game time between consecutive spawns of one sub-wave, for each rhythm.
TEST_F(WaveEngine, SpawnRhythmsKeepTheirIntervalsInGameTime) {
  struct Case {
    int type;
    float timeScale;
    std::vector<float> gaps;  // first group, then the long pause
  };
  // Five enemies half a second apart give four short gaps, then 4.5 s pass before the next group.
  // The second list does the same with ten enemies and nine short gaps.
  const std::vector<float> five = {0.5f, 0.5f, 0.5f, 0.5f, 4.5f};
  std::vector<float> ten(9, 0.5f);
  ten.push_back(4.5f);
  // Rhythm 1 appears at two time scales with the same gaps, since they are measured in game time
  // and not in frames.
  const Case cases[] = {
      {1, 1, {1.5f, 1.5f, 1.5f}},
      {1, 2, {1.5f, 1.5f}},
      {2, 1, five},
      {3, 1, ten},
  };
  // Twelve is more than the eleven spawns the longest case reads (ten gaps need eleven times). It
  // is set before StartBattle because the schedule is built there.
  level_->thisLevelConfig.iNumberEnemyOfSubWave = 12;
  StartBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    eng::Time::timeScale(c.timeScale);
    TheLevel::SubWave& sub = waves().LIST_WAVE[0].LIST_SUB_WAVE[0];
    // All cases share one sub-wave, so its counters are put back to the start each time.
    sub.iCountNumber = 0;
    sub.iTypeCount = 0;
    // The routine is started directly and not through the wave's Load, so the loading flag has to
    // be set by hand.
    sub._isLoading = true;
    std::vector<double> at;
    level_->StartRoutine(sub.IeLoad(c.type));
    // No frame has been stepped since StartRoutine, so this is the time of the first spawn, and
    // the check below shows that the routine runs up to its first wait at once.
    at.push_back(eng::Time::time());
    EXPECT_EQ(sub.iCountNumber, 1);  // the first enemy comes at once
    // The condition is evaluated before each step and records the game time whenever the counter
    // has passed the number of times noted. It ends with one time more than there are gaps.
    ASSERT_TRUE(FramesUntil([&] {
      if (sub.iCountNumber > int(at.size())) at.push_back(eng::Time::time());
      return at.size() > c.gaps.size();
    }));
    // A spawn can only be seen on a frame boundary, so a gap may be off by one frame of game time:
    // 1/60 s at normal speed, 1/30 s at scale 2.
    for (size_t i = 0; i < c.gaps.size(); ++i)
      EXPECT_NEAR(at[i + 1] - at[i], c.gaps[i], 1.0 / 60 * c.timeScale + 1e-4) << "gap " << i;
    // Stopping and then stepping 400 frames, about 6.7 s at normal speed, outlasts the 4.5 s
    // pause, so no routine of this case is still waiting when the next one resets the counters.
    sub.Stop();
    Frames(400);
  }
}

TEST_F(WaveEngine, APausedBattleSpawnsNothingUntilResumed) {
  StartBattle();
  TheLevel::SubWave& sub = waves().LIST_WAVE[0].LIST_SUB_WAVE[0];
  sub._isLoading = true;
  level_->StartRoutine(sub.IeLoad(1));
  ASSERT_EQ(sub.iCountNumber, 1);
  // The pause lasts 600 frames, about 10 s of real time against an interval of 1.5 s, so a routine
  // running on real time would have spawned several more.
  game_->thisGameStatus.eSPEED(SPEED::pause);
  Frames(600);
  EXPECT_EQ(sub.iCountNumber, 1);
  game_->thisGameStatus.eSPEED(SPEED::normal);
  // 95 frames are about 1.58 s: enough for one interval of 1.5 s, too short for two.
  Frames(95);
  EXPECT_EQ(sub.iCountNumber, 2);
}

TEST_F(WaveEngine, PoolsReuseFreeEnemiesAndGrowByOneWhenAllAreInUse) {
  auto& kinds = level_->thisLevelConfig.LIST_ENEMIES_CONFIG;
  // The duplicate has to be in the list before the battle starts, because the pools are made from
  // it then.
  kinds.push_back(kinds[0]);
  StartBattle();
  ASSERT_EQ(level_->thisEnemyPooler.LIST_UNIT_ENEMY.size(), kinds.size());
  // The first kind is listed twice: two pools, and lookups take the first.
  ASSERT_NE(std::find(kinds.begin() + 1, kinds.end(), kinds[0]), kinds.end());
  TheLevel::EnemyPooler::UnitEnemy* pool = level_->thisEnemyPooler.Get(kinds[0]);
  EXPECT_EQ(pool, level_->thisEnemyPooler.LIST_UNIT_ENEMY[0].get());
  // A kind outside the level's list has no pool, and the lookup answers with null.
  EXPECT_EQ(level_->thisEnemyPooler.Get(ENEMIES::boss_tank_tiger), nullptr);

  ASSERT_EQ(pool->LIST.size(), 10u);
  for (Enemy* e : pool->LIST) EXPECT_FALSE(e->gameObject().activeSelf());
  // Handed out but not yet active: still free, so it is handed out again.
  Enemy* first = pool->Get();
  EXPECT_EQ(first, pool->LIST[0]);
  // Init does not activate the enemy at once; that takes later frames. Until then the pool still
  // sees it as free, which the next line shows.
  first->Init(road(), 0, Enemy::STATUS::normal, 0.2f);
  EXPECT_EQ(pool->Get(), first);

  // With every enemy started and 15 frames stepped, all ten are in use, so the next Get has to
  // create one.
  for (Enemy* e : pool->LIST) e->Init(road(), 0, Enemy::STATUS::normal, 0.2f);
  Frames(15);
  for (Enemy* e : pool->LIST) ASSERT_TRUE(e->IS_ALIVE());
  Enemy* extra = pool->Get();
  ASSERT_TRUE(extra);
  EXPECT_EQ(pool->LIST.size(), 11u);
  // The total must grow together with the list, and the new enemy is appended inactive like the
  // ones made in advance.
  EXPECT_EQ(pool->iTotal, 11);
  EXPECT_EQ(pool->LIST.back(), extra);
  EXPECT_FALSE(extra->gameObject().activeSelf());
}

TEST_F(WaveEngine, TheNextWaveIsAnnouncedOnlyWhenTheCurrentOneIsCleared) {
  StartBattle();
  TheLevel::Wave& wave0 = waves().LIST_WAVE[0];
  // Launched: the first enemy is on its way, then the spawning is held.
  wave0.Load();
  // The first enemy is spawned inside Load, so stopping right after it leaves exactly one on its
  // way.
  wave0.Stop();
  EXPECT_TRUE(ActiveButtons().empty());
  Frames(15);
  auto& registry = TheGameplayObjManager::GetInstance()->thisEnemyManager;
  ASSERT_EQ(registry.iTOTAL_ALIVE_ENEMY(), 1);
  Enemy* alive = registry.LIST_ENEMY_ON_GAMEPLAY.at(0);

  // Not every enemy spawned yet, or all spawned but one still alive.
  TheEventManager::PostMyGameEvent_OnEnemyDetroyed(nullptr);
  EXPECT_EQ(CurrentIndex(), 0);
  MarkSpawned(wave0);
  TheEventManager::PostMyGameEvent_OnEnemyDetroyed(nullptr);
  EXPECT_EQ(CurrentIndex(), 0);

  // The last one dies: wave 1 is announced with its countdown.
  alive->Hit(1 << 30);
  ASSERT_FALSE(alive->IS_ALIVE());
  EXPECT_EQ(CurrentIndex(), 1);
  auto buttons = ActiveButtons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->CURRENT_WAVE, &waves().LIST_WAVE[1]);
  // No frame has passed since the announcement, so the countdown still shows its full 20.
  EXPECT_EQ(buttons[0]->fCountTime, 20);
}

TEST_F(WaveEngine, ACarrierThatReleasedSoldiersHoldsTheWaveAndOneThatEscapedDoesNot) {
  StartBattle();
  MarkSpawned(waves().LIST_WAVE[0]);
  // This enemy comes from the pool but is never started, so nothing is alive on the map and the
  // flag alone decides the outcome.
  Enemy* carrier = level_->thisEnemyPooler.LIST_UNIT_ENEMY[0]->Get();
  carrier->isReleasedSoldiers = true;
  level_->HandleOnEnemyDetroyed(carrier);
  EXPECT_EQ(CurrentIndex(), 0);
  carrier->isReleasedSoldiers = false;  // left by the exit, or released nobody
  level_->HandleOnEnemyDetroyed(carrier);
  EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(WaveEngine, ClearingTheLastWaveWinsOnlyWithHeartsLeft) {
  struct Case {
    int hearts;
    GAME_STATUS status;
  };
  for (Case c : {Case{3, GAME_STATUS::victory}, Case{0, GAME_STATUS::gameover}}) {
    SCOPED_TRACE(c.hearts);
    if (waves().LIST_WAVE.empty()) StartBattle();
    // The previous case left the game in its final status, so it is set back to playing.
    game_->thisGameStatus.eGameStatus = GAME_STATUS::playing;
    // Jumps straight to the last wave; with its counters filled and nobody alive, one call of the
    // handler is enough to end the battle.
    waves().CURRENT_WAVE(&waves().LIST_WAVE.back());
    MarkSpawned(waves().LIST_WAVE.back());
    level_->thisPlayer->iHEART(c.hearts);
    level_->HandleOnEnemyDetroyed(nullptr);
    EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), c.status);
    // Without hearts the last wave is announced again, and its launch does nothing.
    EXPECT_EQ(CurrentIndex(), 14);
  }
}

TEST_F(WaveEngine, TheLastWavesBossMustDieBeforeTheVictory) {
  StartBattle();
  // The boss is configured after the schedule exists, so the launch below has to read these
  // settings itself.
  level_->thisLevelConfig.hasBoss = true;
  level_->thisLevelConfig.thisBOSS = ENEMIES::boss_tank_tiger;
  game_->thisGameStatus.eGameStatus = GAME_STATUS::playing;
  waves().CURRENT_WAVE(&waves().LIST_WAVE.back());
  waves().LIST_WAVE.back().Load();
  for (auto& sub : waves().LIST_WAVE.back().LIST_SUB_WAVE) sub.Stop();  // no more spawns
  Frames(30);                                                           // the activation steps
  auto& alive = TheGameplayObjManager::GetInstance()->thisEnemyManager;
  Enemy* boss = nullptr;
  // Loops over a copy, because killing an enemy changes the registry's list.
  for (Enemy* e : std::vector<Enemy*>(alive.LIST_ENEMY_ON_GAMEPLAY)) {
    if (e->eEnemy == ENEMIES::boss_tank_tiger)
      boss = e;
    else
      e->Hit(1000000);
  }
  ASSERT_TRUE(boss);
  ASSERT_EQ(alive.iTOTAL_ALIVE_ENEMY(), 1);

  // The counters are filled only now, so the boss is the one thing left that can hold back the
  // victory.
  MarkSpawned(waves().LIST_WAVE.back());
  level_->HandleOnEnemyDetroyed(nullptr);
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::playing) << "the boss still lives";
  boss->Hit(1000000);
  EXPECT_EQ(game_->thisGameStatus.eGAME_STATUS(), GAME_STATUS::victory);
}

TEST_F(WaveEngine, ALaunchWithoutHeartsDoesNothing) {
  StartBattle();
  int started = 0;
  // The event takes an object and a method, so a small local type counts the calls.
  struct Counter {
    int* n;
    void Hear() { ++*n; }
  } counter{&started};
  TheEventManager::OnStartNewWave.Subscribe(&counter, &Counter::Hear);
  level_->thisPlayer->iHeart = 0;
  waves().LIST_WAVE[0].Load();
  EXPECT_FALSE(waves().LIST_WAVE[0].isLoading());
  // The refused launch leaves the announced wave's button on screen, so the wave can still be
  // launched later.
  EXPECT_EQ(ActiveButtons().size(), 1u);
  EXPECT_EQ(started, 0);

  level_->thisPlayer->iHeart = 5;
  waves().LIST_WAVE[0].Load();
  EXPECT_TRUE(waves().LIST_WAVE[0].isLoading());
  EXPECT_EQ(started, 1);
  // The event is static and outlives this stack object, so the subscription must end here. Only
  // EXPECT checks stand in between, so a failed one cannot skip this line.
  TheEventManager::OnStartNewWave.Unsubscribe(&counter, &Counter::Hear);
}

}  // namespace
}  // namespace battletest
