/*
 * Pins the numbers produced by the level and enemy formulas, mostly at the edges where a result
 * changes. Many are plain functions of their arguments. The coin formula and the enemy list also
 * read a level config or a unit manager that they find by themselves, so those tests create an
 * engine with that component first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CatalogTypes.h"
#include "data/EnemyData.h"
#include "data/MyMath.h"
#include "data/TheLevelConfig.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace {

using STAR = TheEnumManager::STAR;
using ENEMIES = TheEnumManager::ENEMIES;

TEST(FormulaLevel, StarsScoreSubWavesAndWaves) {
  struct StarCase {
    int original, current, stars;
  };
  // The rating follows current / original. 14/15 is about 0.93 and earns 3 stars, while 9/10 still
  // earns 2, so the third star starts above 0.9. 5/10 earns 2, and 7/15, about 0.47, earns 1.
  for (StarCase c : {StarCase{15, 14, 3},
                     {15, 13, 2},
                     {15, 7, 1},
                     {10, 5, 2},
                     {10, 9, 2},
                     {10, 10, 3},
                     {10, 4, 1}})
    EXPECT_EQ(MyMath::GetStar(c.original, c.current), c.stars) << c.current << "/" << c.original;

  EXPECT_EQ(MyMath::GetSroce(STAR::white, 2), 2000);
  EXPECT_EQ(MyMath::GetSroce(STAR::blue, 3), 9000);
  EXPECT_EQ(MyMath::GetSroce(STAR::yellow, 1), 8000);

  struct Sub {
    int wave, subWaves;
  };
  // Each band is checked at its ends: waves 3 and 4 give 2, 5 and 6 give 3, 7 to 10 give 5, 11 to
  // 15 give 6, 16 to 20 give 7, and from 21 on the result is 9.
  for (Sub c : {Sub{0, 1},
                {2, 1},
                {3, 2},
                {4, 2},
                {5, 3},
                {6, 3},
                {7, 5},
                {10, 5},
                {11, 6},
                {15, 6},
                {16, 7},
                {20, 7},
                {21, 9},
                {40, 9}})
    EXPECT_EQ(MyMath::ConfigNumberOfSubWave(c.wave), c.subWaves) << "wave " << c.wave;

  struct Waves {
    int level, waves;
  };
  for (Waves c : {Waves{0, 15}, {8, 15}, {9, 16}, {11, 16}, {20, 20}, {30, 27}, {40, 37}})
    EXPECT_EQ(MyMath::iConfigNumberOfWave(c.level), c.waves) << "level " << c.level;
}

TEST(FormulaLevel, EnemyHitPointsByWaveProgressModeAndLevel) {
  // The factor picks the multiplier, and the mode sets where it steps up: blue at 0.5 and 0.8,
  // yellow already at 0.36 and 0.66, white later and depending on the level. Low levels then scale
  // the result down. At level 0 blue gives 300 * 0.4 = 120, at level 1 it gives 135, at level 5 it
  // gives 240, and from level 6 the full 300.
  struct Case {
    float factor;
    STAR mode;
    int level;
    int hp;
  };
  // Multipliers 1 / 2 / 3, base 100.
  const Case cases[] = {
      {0.4f, STAR::blue, 10, 100},    {0.5f, STAR::blue, 10, 200},
      {0.8f, STAR::blue, 10, 300},    {0.4f, STAR::blue, 0, 40},
      {0.5f, STAR::blue, 0, 80},      {0.8f, STAR::blue, 0, 120},
      {0.35f, STAR::yellow, 10, 100}, {0.36f, STAR::yellow, 10, 200},
      {0.66f, STAR::yellow, 10, 300}, {0.5f, STAR::white, 29, 100},
      {0.8f, STAR::white, 29, 200},   {0.5f, STAR::white, 30, 200},
      {0.9f, STAR::blue, 1, 135},     {0.9f, STAR::blue, 5, 240},
      {0.9f, STAR::blue, 6, 300},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MyMath::GetEnemyHp(c.factor, c.mode, c.level, 1, 2, 3, 100), c.hp)
        << "factor " << c.factor << " mode " << eng::EnumName(c.mode) << " level " << c.level;
}

TEST(FormulaLevel, DistanceIncludesTheBoundary) {
  // A 3-4-5 triangle puts the point at exactly 5, which still counts as in range.
  EXPECT_TRUE(MyMath::InRange({0, 0}, {3, 4}, 5));
  EXPECT_FALSE(MyMath::InRange({0, 0}, {3, 4.01f}, 5));
  EXPECT_FLOAT_EQ(MyMath::GetDistance({1, 1}, {4, 5}), 5);
}

// Carries the members that the MyMath::ConfigLevel functions use, so their names must match what
// those functions expect.
struct Mode {
  STAR eStar{};
  int iPlayerHeart = 0;
  int iPlayerCoin = 0;
  int iGiftGem = 0;
  int iGiftGold = 0;
  int iGiftEnergy = 0;
};

TEST(FormulaLevel, ModeDefaultsOfTheAuthoringFormulas) {
  eng::Engine engine;
  TheLevelConfig* config = engine.CreateObject("config")->AddComponent<TheLevelConfig>();
  // Bounds this wide leave the first coin results unclamped; the maximum is lowered later to show
  // the clamp.
  config->iMinOfOriginalCoin = 0;
  config->iMaxOfOriginalCoin = 1000;

  struct Case {
    STAR star;
    int gem, gold, energy;
  };
  // Blue pays one and a half times white, and yellow twice. Energy shows the truncation: 15 * 1.5
  // is 22.5 and becomes 22.
  for (Case c : {Case{STAR::white, 130, 1300, 15},
                 {STAR::blue, 195, 1950, 22},
                 {STAR::yellow, 260, 2600, 30}}) {
    Mode m{c.star};
    MyMath::ConfigLevelGift(m);
    MyMath::ConfigLevelHeart(m);
    EXPECT_EQ(m.iGiftGem, c.gem);
    EXPECT_EQ(m.iGiftGold, c.gold);
    EXPECT_EQ(m.iGiftEnergy, c.energy);
    EXPECT_EQ(m.iPlayerHeart, 15);
  }
  Mode other{STAR(3), 7, 0, 1, 2, 3};
  MyMath::ConfigLevelGift(other);
  MyMath::ConfigLevelHeart(other);
  EXPECT_EQ(other.iGiftGem, 1) << "modes past yellow keep their values";
  EXPECT_EQ(other.iPlayerHeart, 7);

  Mode m;
  // The unraised amount is 180, as level 5 shows, and level 3 gets 180 * 1.5 = 270. With the
  // maximum at 200, the same call returns 200.
  MyMath::ConfigLevelCoin(3, 15, m);
  EXPECT_EQ(m.iPlayerCoin, 270) << "early levels get half as much again";
  MyMath::ConfigLevelCoin(5, 15, m);
  EXPECT_EQ(m.iPlayerCoin, 180);
  config->iMaxOfOriginalCoin = 200;
  MyMath::ConfigLevelCoin(3, 15, m);
  EXPECT_EQ(m.iPlayerCoin, 200) << "clamped to the configured bounds";
}

TEST(FormulaLevel, EnemyListOfALevelStartsWithAFootSoldierAndHasNoBoss) {
  CatalogTypes::Register();
  eng::Engine engine;
  TheUnitManager* units = engine.CreateObject("units")->AddComponent<TheUnitManager>();
  ASSERT_EQ(units->thisEnemyManager.iTotalEnemy(), 0) << "no authored entries on a bare component";
  // Sized once and never grown, because the manager's entries point into it.
  std::vector<EnemyData> records(size_t(eng::EnumCount<ENEMIES>()));
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].eEnemy = ENEMIES(i);
    // Bosses are the enum values from boss_tank_tiger on, so the enum's order matters here.
    records[i].isBoss = records[i].eEnemy >= ENEMIES::boss_tank_tiger;
    units->thisEnemyManager.LIST_ENEMY.push_back({records[i].eEnemy, {}, &records[i]});
  }
  struct Case {
    int level;
    size_t size;
  };
  // A fixed seed makes the random picks repeat, so a failure can be reproduced.
  eng::Random::InitState(7);
  for (Case c : {Case{0, 4}, {6, 6}, {11, 8}, {21, 10}, {31, 11}, {41, 13}}) {
    auto list = MyMath::GetListConfigKindOfEnemyForLevel(c.level);
    ASSERT_EQ(list.size(), c.size) << "level " << c.level;
    ENEMIES first = list[0]->eEnemy;
    EXPECT_TRUE(first == ENEMIES::sodier_1 || first == ENEMIES::sprider ||
                first == ENEMIES::robot_1);
    for (const EnemyData* e : list) EXPECT_FALSE(e->isBoss);
  }
}

TEST(FormulaEnemy, HeartsDamageAndGold) {
  EnemyData e;
  e.iHeart = 1;
  e.iDamage = 15;
  using S = TheEnumManager::ENEMY_SATTUS_SPECIAL;
  EXPECT_EQ(e.GetHeart(S::normal), 1);
  EXPECT_EQ(e.GetHeart(S::stronger), 2);
  EXPECT_EQ(e.GetHeart(S::faster), 2);
  // Damage is truncated, not rounded: 15 * 1.5 = 22.5 gives 22, and 15 * 0.99 = 14.85 gives 14.
  EXPECT_EQ(e.GetDamage(1.5f), 22);
  EXPECT_EQ(e.GetDamage(0.99f), 14);
  EXPECT_EQ(EnemyData::iCOIN(), 5) << "the built-in gold per kill";
  e.UpdateHPS();
  EXPECT_FLOAT_EQ(e.fHPS, 1);
}

}  // namespace
