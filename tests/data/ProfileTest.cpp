/*
 * These tests pin down the rules of the player profile and its nested records, purely in memory.
 * Power-up and tower records are created by the first query, level stars only by a win, and the
 * VIP, mission and upgrade lists ignore a value they already hold. The statistics tests count
 * kills by enemy group and watch achievements reach the games service. That service is never
 * passed in: the counters find the current one themselves, so a RecordingGamesService only has to
 * be alive during the kills.
 */
#include <gtest/gtest.h>

#include "core/GPGSIds.h"
#include "data/EnemyData.h"
#include "data/ThePlayerData.h"
#include "tests/data/support/RecordingGamesService.h"

namespace {

using STAR = TheEnumManager::STAR;
using POWER_UP = TheEnumManager::POWER_UP;
using GROUP = TheEnumManager::ENEMY_GROUP;
using VIP = TheEnumManager::VIP;

TEST(Profile, InitGivesTheFirstTimeValues) {
  ThePlayerData data;
  EXPECT_TRUE(data.IS_FIRSTTME());
  EXPECT_EQ(data.strPLAYER_NAME, "Player");
  EXPECT_FALSE(data.strPlayerCountry);
  // Values that differ from the defaults show that Init really overwrites the fields of an
  // unplayed profile.
  data.iPlayerGem = 50;
  data.bMusicMuted = true;
  data.Init();
  EXPECT_EQ(data.iPlayerGem, 0);
  EXPECT_EQ(data.iPlayerGold, 0);
  EXPECT_EQ(data.iPlayerEnergy, 0);
  EXPECT_EQ(data.strPLAYER_NAME, "PLAYER NAME");
  EXPECT_EQ(data.strPlayerCountry, "vietnam");
  EXPECT_FALSE(data.bSoundMuted);
  EXPECT_FALSE(data.bMusicMuted);
  EXPECT_FALSE(data.isVibration);
  EXPECT_TRUE(data.isAutoSave);
  EXPECT_EQ(data.iCurrentLevel, 0);
  EXPECT_EQ(data.eStarMode, STAR::white);
  EXPECT_TRUE(data.thisLevelStarManager.LIST_LEVEL_STAR.empty());
  EXPECT_TRUE(data.thisPowerupData.LIST_UNIT_DATA.empty());
  EXPECT_TRUE(data.thisTheVipDataManager.LIST_ACTIVED_VIP_DATA.empty());

  // A profile that has been played keeps its values.
  ThePlayerData played;
  // A playing time above zero marks the profile as played, and Init then leaves even the
  // constructor's name "Player" alone.
  played.iPlayingTime = 7;
  played.iPlayerGem = 50;
  played.Init();
  EXPECT_EQ(played.iPlayerGem, 50);
  EXPECT_EQ(played.strPLAYER_NAME, "Player");
}

TEST(Profile, PowerUpRecordsAppearOnFirstQueryWithTwoInStock) {
  ThePlayerData::PowerupData stock;
  auto& fire = stock.Get(POWER_UP::hell_fire);
  EXPECT_EQ(fire.iValue, 2);
  EXPECT_EQ(fire.iUsedValue, 0);
  fire.iValue = 5;
  auto& freeze = stock.Get(POWER_UP::freeze);  // appending keeps earlier records in place
  // The reference fire is used again after another record was added, so the list must not move its
  // elements. A std::vector that reallocates would leave it dangling.
  EXPECT_EQ(&stock.Get(POWER_UP::hell_fire), &fire);
  EXPECT_EQ(fire.iValue, 5);
  EXPECT_EQ(freeze.iValue, 2);
  // Three queries for two kinds of power-up leave two records, since a repeated query finds the
  // existing one.
  EXPECT_EQ(stock.LIST_UNIT_DATA.size(), 2u);
}

TEST(Profile, LevelStarsAppendOnFirstWinAndOnlyRise) {
  struct Step {
    STAR star;
    int level, stars;
    int white, blue, yellow;  // record 0 afterwards
  };
  // Each star mode keeps its own best result for a level. The second win brings 1 blue star after
  // 2, so blue stays at 2; the yellow and white wins then fill their own counts and leave blue
  // alone.
  const Step steps[] = {
      {STAR::blue, 0, 2, 0, 2, 0},
      {STAR::blue, 0, 1, 0, 2, 0},
      {STAR::yellow, 0, 3, 0, 2, 3},
      {STAR::white, 0, 3, 3, 2, 3},
  };
  ThePlayerData::LevelStarManager m;
  // Unlike the power-up query, this one creates nothing and returns null for a level without a
  // record.
  EXPECT_EQ(m.Get(0), nullptr);
  for (const Step& s : steps) {
    m.Set(s.star, s.level, s.stars);
    ASSERT_NE(m.Get(0), nullptr);
    EXPECT_EQ(m.Get(0)->iWhiteStar, s.white);
    EXPECT_EQ(m.Get(0)->iBlueStar, s.blue);
    EXPECT_EQ(m.Get(0)->iYellowStar, s.yellow);
  }
  // With one record stored, level 5 becomes record 1, so Get(1) finds it and Get(2) is null. The
  // white total is then 3 + 1 = 4.
  m.Set(STAR::white, 5, 1);  // beyond the count: appended at the end, not at 5
  EXPECT_EQ(m.iTotalCompletedLevel(), 2);
  EXPECT_EQ(m.Get(1)->iWhiteStar, 1);
  EXPECT_EQ(m.Get(2), nullptr);
  EXPECT_EQ(m.Get(-1), nullptr);
  EXPECT_EQ(m.iTotalWhiteStar(), 4);
  EXPECT_EQ(m.iTotalBlueStar(), 2);
  EXPECT_EQ(m.iTotalYellowStar(), 3);
}

TEST(Profile, TowerItemsAppearOnQuery) {
  using T = TheEnumManager::TOWER;
  using I = TheEnumManager::TOWER_UPGRADE_ITEMS;
  ThePlayerData::TowerUpgradeItemData items;
  // Asking is enough to store a record, even when the answer is false. The list grows to 1 here,
  // activating the same item reuses that record, the lazer item makes 2, and the later query for
  // increases_range makes 3.
  EXPECT_FALSE(items.isActived(T::cannon, I::increases_hp));
  EXPECT_EQ(items.LIST_UNIT_DATA.size(), 1u);
  items.SetActived(T::cannon, I::increases_hp, true);
  items.SetActived(T::lazer, I::increases_hp, true);
  EXPECT_TRUE(items.isActived(T::cannon, I::increases_hp));
  EXPECT_FALSE(items.isActived(T::cannon, I::increases_range));
  EXPECT_EQ(items.LIST_UNIT_DATA.size(), 3u);
}

TEST(Profile, DailyGiftIsTakenInDayOrder) {
  ThePlayerData::DailyGiftManager gift;
  // The index is the last day taken, so day 3 counts as received and day 4 is the next in line.
  gift.iIndexRecived = 3;
  EXPECT_TRUE(gift.isRecived(3));
  EXPECT_FALSE(gift.isRecived(4));
  // Without a catalog registry nothing is ready; never a day other than the next one.
  EXPECT_FALSE(gift.isGiftIsReadyToGet(4));
  // Day 5 would skip day 4.
  EXPECT_FALSE(gift.isGiftIsReadyToGet(5));
}

TEST(Profile, SetsKeepEachValueOnceInOrder) {
  ThePlayerData::TheVipDataManager vip;
  EXPECT_FALSE(vip.isVIP());
  vip.SetActive(VIP::vip_3);
  vip.SetActive(VIP::vip_1);
  // Setting vip_3 again neither adds an entry nor makes it the current one; vip_1 stays current
  // until it is removed.
  vip.SetActive(VIP::vip_3);
  EXPECT_EQ(vip.eCurrentVip(), VIP::vip_1);
  EXPECT_EQ(vip.LIST_ACTIVED_VIP_DATA.size(), 2u);
  vip.Remove(VIP::vip_1);
  EXPECT_EQ(vip.eCurrentVip(), VIP::vip_3);

  ThePlayerData::TheMissionDataManager missions;
  missions.Add("m1");
  missions.Add("m1");
  missions.Add("m2");
  // One Remove is enough after two Adds, because the second Add stored nothing.
  missions.Remove("m1");
  EXPECT_EQ(missions.LIST_RECEIVED_MISSION, std::vector<std::string>{"m2"});
  EXPECT_TRUE(missions.isReceived("m2"));

  ThePlayerData::UpgradeManager upgrades;
  upgrades.Add(TheEnumManager::UPGRADE::upgrade_3);
  upgrades.Add(TheEnumManager::UPGRADE::upgrade_3);
  EXPECT_EQ(upgrades.LIST_UPGRADE_ACTIVED.size(), 1u);
  upgrades.Remove(TheEnumManager::UPGRADE::upgrade_3);
  EXPECT_FALSE(upgrades.isContain(TheEnumManager::UPGRADE::upgrade_3));
}

TEST(ProfileStatistics, KillsCountByEnemyGroup) {
  struct Case {
    GROUP group;
    bool boss;
    int infantry, airforce, tank, car, bosses;
  };
  // Infantry here means everything on the ground: soldiers, cars and tanks all count, planes do
  // not. Cars and tanks are counted a second time under their own kind, and a boss once more, so a
  // boss tank raises infantry, tank and boss by one each but the total only once.
  const Case cases[] = {
      {GROUP::soldier, false, 1, 0, 0, 0, 0}, {GROUP::car, false, 1, 0, 0, 1, 0},
      {GROUP::tank, false, 1, 0, 1, 0, 0},    {GROUP::plane, false, 0, 1, 0, 0, 0},
      {GROUP::tank, true, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Fresh counters for each case, so the expected numbers are absolute.
    ThePlayerData::TheStatistical st;
    EnemyData enemy;
    enemy.eEnemyGroup = c.group;
    enemy.isBoss = c.boss;
    st.KilledEnemy(enemy);
    SCOPED_TRACE(int(c.group));
    EXPECT_EQ(st._iCountKilledEnemy, 1);
    EXPECT_EQ(st._iCountKilledInfantry, c.infantry);
    EXPECT_EQ(st._iCountKilledAirforce, c.airforce);
    EXPECT_EQ(st._iCountKilledTank, c.tank);
    EXPECT_EQ(st._iCountKilledCar, c.car);
    EXPECT_EQ(st._iCountKilledBoss, c.bosses);
    st.MissedEnemy(enemy);
    EXPECT_EQ(st.COUNT_MISSED_ENEMY(), 1);
  }
}

TEST(ProfileStatistics, AchievementsUnlockExactlyOnThresholds) {
  RecordingGamesService service;
  ThePlayerData::TheStatistical st;
  EnemyData soldier;
  // Starting at 98 keeps the first kill of the test away from the first-blood achievement. An
  // achievement is requested when the count equals its threshold, so 100 unlocks it and 101 does
  // not ask again.
  st.iENEMIES_DEFEATED(98);
  st.KilledEnemy(soldier);  // 99
  EXPECT_TRUE(service.unlocked.empty());
  st.KilledEnemy(soldier);  // 100
  st.KilledEnemy(soldier);  // 101
  EXPECT_EQ(service.unlocked, std::vector<std::string>{GPGSIds::achievement_100_enemies_defeated});

  EnemyData boss;
  boss.eEnemyGroup = GROUP::tank;
  boss.isBoss = true;
  st.iBOSS_DEFEATED(3);
  st.iENEMIES_DEFEATED(0);
  // Cleared after the counters are set, so that only requests made by the next kill are compared.
  service.unlocked.clear();
  st.KilledEnemy(boss);  // first kill and fourth boss
  // The order matters in this comparison: the enemy count is handled before the boss count. The
  // boss achievement comes on reaching 4, despite the "over" in its name.
  EXPECT_EQ(service.unlocked,
            (std::vector<std::string>{GPGSIds::achievement_first_blood,
                                      GPGSIds::achievement_over_4_bosses_defeated}));
  service.unlocked.clear();
  // Setting a counter checks thresholds just as a kill does. Five bosses is past the threshold of
  // 4 and asks for nothing; of the two enemy counts only the exact 100000 does.
  st.iBOSS_DEFEATED(5);
  st.iENEMIES_DEFEATED(100000);
  st.iENEMIES_DEFEATED(100001);
  EXPECT_EQ(service.unlocked,
            std::vector<std::string>{GPGSIds::achievement_100000_enemies_defeated});
}

// 100 is a threshold, so the setter has an achievement to report but nobody to report it to. The
// count must still be stored.
TEST(ProfileStatistics, NoGamesServiceNoRequest) {
  ThePlayerData::TheStatistical st;
  st.iENEMIES_DEFEATED(100);  // must not reach a dead service
  EXPECT_EQ(st._iCountKilledEnemy, 100);
  EXPECT_EQ(GamesService::Current(), nullptr);
}

}  // namespace
