/*
 * Checks how the managers nested in TheUnitManager find their records: by key, by position,
 * through a linked record and by sprite index, and then when a daily gift is due. Several managers
 * are built from the addresses of records on the test's own stack, so comparing pointers proves
 * which record was found and not merely that an equal one was. The tables of cases carry a name
 * for each row, which is printed when that row fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/BattleMissionData.h"
#include "data/DailyGiftData.h"
#include "data/EnemyData.h"
#include "data/IapGemData.h"
#include "data/PowerUpData.h"
#include "data/TheUnitManager.h"
#include "data/TowerUpgradeItemData.h"
#include "data/UpgradeData.h"
#include "data/VipData.h"

namespace {

using E = TheEnumManager;
using UM = TheUnitManager;

// Makes a default record and sets one field of it, chosen by a pointer to member, so one helper
// serves every record type used here. T and Key are both deduced from that pointer, and the value
// must have exactly the field's type.
template <class T, class Key>
T Record(Key T::*key, Key value) {
  T r;
  r.*key = value;
  return r;
}

// Lookups by key scan in list order: a repeated key finds its first record.
TEST(UnitManagerLookup, ByKeyGivesTheFirstMatchOrNothing) {
  // Two records share the freeze key and differ only by address, so the pointer returned shows
  // that position 0 wins over position 2.
  PowerUpData freezeA = Record(&PowerUpData::ePowerUp, E::POWER_UP::freeze);
  PowerUpData bomb = Record(&PowerUpData::ePowerUp, E::POWER_UP::big_bomb);
  PowerUpData freezeB = Record(&PowerUpData::ePowerUp, E::POWER_UP::freeze);
  UM::PowerUpManager powerUps{{&freezeA, &bomb, &freezeB}};
  EXPECT_EQ(powerUps.Get(E::POWER_UP::freeze), &freezeA);
  EXPECT_EQ(powerUps.Get(E::POWER_UP::big_bomb), &bomb);
  EXPECT_EQ(powerUps.Get(E::POWER_UP::hell_fire), nullptr);

  VipData v2 = Record(&VipData::eVip, E::VIP::vip_2);
  UM::VIPDataManager vips{{&v2}};
  EXPECT_EQ(vips.Get(E::VIP::vip_2), &v2);
  EXPECT_EQ(vips.Get(E::VIP::vip_1), nullptr);

  // Both packs carry pack2, so the order of the list alone decides, and goldPack2 stands first.
  IapGemData goldPack2 = Record(&IapGemData::ePack, E::IAP_GEMPACKAGE::pack2);
  IapGemData gemPack2 = Record(&IapGemData::ePack, E::IAP_GEMPACKAGE::pack2);
  UM::IapDataManager packs{{&goldPack2, &gemPack2}};
  EXPECT_EQ(packs.Get(E::IAP_GEMPACKAGE::pack2), &goldPack2);
  EXPECT_EQ(packs.Get(E::IAP_GEMPACKAGE::pack5), nullptr);

  UpgradeData u3 = Record(&UpgradeData::eUpgrade, E::UPGRADE::upgrade_3);
  UM::UpgradeDataManager upgrades{{&u3}};
  EXPECT_EQ(upgrades.Get(E::UPGRADE::upgrade_3), &u3);
  EXPECT_EQ(upgrades.Get(E::UPGRADE::upgrade_4), nullptr);

  TowerUpgradeItemData hp =
      Record(&TowerUpgradeItemData::eItem, E::TOWER_UPGRADE_ITEMS::increases_hp);
  UM::TowerUpgradeItemManager items{{&hp}};
  EXPECT_EQ(items.Get(E::TOWER_UPGRADE_ITEMS::increases_hp), &hp);
  EXPECT_EQ(items.Get(E::TOWER_UPGRADE_ITEMS::increases_damage), nullptr);

  // This list holds its towers by value, so the expected pointer is the address of an element
  // inside the list. The list must not change between filling it and comparing.
  UM::TowerManager towers;
  using Tower = UM::TowerManager::Tower;
  towers.LIST_TOWER = {Record(&Tower::eTower, E::TOWER::lazer),
                       Record(&Tower::eTower, E::TOWER::cannon),
                       Record(&Tower::eTower, E::TOWER::lazer)};
  EXPECT_EQ(towers.Get(E::TOWER::lazer), &towers.LIST_TOWER[0]);
  EXPECT_EQ(towers.Get(E::TOWER::freeze), nullptr);

  UM::BossManager bosses;
  bosses.LIST_BOSS = {Record(&UM::BossManager::Boss::eBoss, E::BOSS::boss_2)};
  EXPECT_EQ(bosses.Get(E::BOSS::boss_2), &bosses.LIST_BOSS[0]);
  EXPECT_EQ(bosses.Get(E::BOSS::boss_1), nullptr);
}

// Each by-index accessor has its own rule at the edges.
TEST(UnitManagerLookup, ByIndexEdges) {
  // Keys are left at their defaults because only positions matter in this test.
  PowerUpData p0, p1;
  UM::PowerUpManager powerUps{{&p0, &p1}};
  BattleMissionData m0, m1, m2;
  UM::MissionManager missions{{&m0, &m1, &m2}};
  DailyGiftData d0;
  UM::DailyGiftDataManager days{{&d0}};
  UM::EnemyManager enemies;
  using Enemy = UM::EnemyManager::Enemy;
  enemies.LIST_ENEMY = {Record(&Enemy::eEnemy, E::ENEMIES::sodier_1),
                        Record(&Enemy::eEnemy, E::ENEMIES::tank_1)};

  struct Case {
    const char* name;
    const void* got;
    const void* want;
  };
  // Power-ups and daily gifts give null outside their range. Missions clamp instead: with three
  // entries, -5 becomes 0 and 6 becomes 2. An enemy index below zero reads entry 0. The pointers
  // are kept as const void* so that one table can hold records of different types.
  const Case cases[] = {
      {"power-up -1", powerUps.Get(-1), nullptr},
      {"power-up count", powerUps.Get(2), nullptr},
      {"power-up last", powerUps.Get(1), &p1},
      {"mission -5 is the first", missions.Get(-5), &m0},
      {"mission count + 3 is the last", missions.Get(6), &m2},
      {"mission inside", missions.Get(1), &m1},
      {"daily gift count", days.Get(1), nullptr},
      {"daily gift first", days.Get(0), &d0},
      {"enemy negative reads entry 0", enemies.Get(-2), &enemies.LIST_ENEMY[0]},
      {"enemy by position", enemies.Get(1), &enemies.LIST_ENEMY[1]},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

  EXPECT_EQ(UM::MissionManager{}.Get(0), nullptr) << "an empty list has nothing to clamp to";
  EXPECT_EQ(enemies.iTotalEnemy(), 2);
  EXPECT_EQ(powerUps.iTotalItem(), 2);
  EXPECT_EQ(missions.iTOTAL(), 3);
}

// The kind and the group are stored in EnemyData, not in the list entry. A query first finds the
// entry by its key and then follows its pointer to the record.
TEST(UnitManagerLookup, EnemyKindQueriesReadTheLinkedRecord) {
  EnemyData plane;
  plane.eKindOfEnemy = E::KIND_OF_ENEMY::air_force;
  plane.eEnemyGroup = E::ENEMY_GROUP::plane;
  EnemyData tank;
  tank.eKindOfEnemy = E::KIND_OF_ENEMY::infantry;
  tank.eEnemyGroup = E::ENEMY_GROUP::tank;
  UM::EnemyManager enemies;
  // An entry is its key, a middle member left empty here, and the pointer to the record, which
  // must outlive the queries below.
  enemies.LIST_ENEMY = {{E::ENEMIES::aricraft_1, {}, &plane}, {E::ENEMIES::tank_3, {}, &tank}};

  EXPECT_TRUE(enemies.IsAirforce(E::ENEMIES::aricraft_1));
  EXPECT_FALSE(enemies.isInfantry(E::ENEMIES::aricraft_1));
  EXPECT_TRUE(enemies.isInfantry(E::ENEMIES::tank_3));
  EXPECT_EQ(enemies.GetEnemyGroup(E::ENEMIES::tank_3), E::ENEMY_GROUP::tank);
  EXPECT_EQ(enemies.GetEnemyGroup(E::ENEMIES::aricraft_1), E::ENEMY_GROUP::plane);
  // A kind without an entry is neither.
  EXPECT_FALSE(enemies.IsAirforce(E::ENEMIES::boss_bug));
  EXPECT_FALSE(enemies.isInfantry(E::ENEMIES::boss_bug));
}

TEST(UnitManagerLookup, SpriteListsGiveNothingOutsideTheirBounds) {
  UM::TowerLevelSpriteManager badges;
  // File names count from 1 and positions from 0, so position 6 holds tower_level_7 and position 7
  // is the first one past the end.
  for (int i = 1; i <= 7; ++i)
    badges.LIST_TOWER_LEVEL_SPRITE.push_back({"ui/tower_level_" + std::to_string(i) + ".svg"});
  EXPECT_EQ(badges.Get(6)->path, "ui/tower_level_7.svg");
  EXPECT_EQ(badges.Get(7), nullptr);
  EXPECT_EQ(badges.Get(-1), nullptr);

  // The groups are filled by position: the plain stars, the metal stars, then the single empty
  // sprite. Blue answers with the second of its group and yellow with the third.
  UM::StartSpriteManager stars{{{"w"}, {"b"}, {"y"}}, {{"mw"}, {"mb"}, {"my"}}, {"empty"}};
  EXPECT_EQ(stars.Get(E::STAR::yellow)->path, "y");
  EXPECT_EQ(stars.GetMetal(E::STAR::blue)->path, "mb");
  EXPECT_EQ(stars.EMPTY_SPRITE().path, "empty");
}

// The cases fill this by position, so the order year, month, day matters. All zeros stands for a
// date that is not known.
struct Date {
  int iYear, iMouth, iDay;
};

// Dates compare as dates: year, then month, then day.
TEST(UnitManagerLookup, DailyGiftDayTest) {
  struct Case {
    const char* name;
    Date received, now;
    bool ready;
  };
  // A gift is ready only when now is strictly later than received. From 2024-12-31 to 2025-1-1 the
  // year decides, although 1 is less than both 12 and 31. An all-zero now is earlier than any real
  // date and so never ready, while an all-zero received is earlier than any real now.
  const Case cases[] = {
      {"next day", {2024, 3, 5}, {2024, 3, 6}, true},
      {"same day", {2024, 3, 5}, {2024, 3, 5}, false},
      {"new year although month and day are smaller", {2024, 12, 31}, {2025, 1, 1}, true},
      {"next month on a smaller day", {2024, 3, 31}, {2024, 4, 1}, true},
      {"no network date yet", {2024, 3, 5}, {0, 0, 0}, false},
      {"first gift ever", {0, 0, 0}, {2024, 3, 5}, true},
      {"clock went back a month to a later day", {2024, 3, 20}, {2024, 2, 25}, false},
      {"clock went back a year to a later month", {2025, 1, 5}, {2024, 12, 28}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UM::DailyGiftDataManager::isReadyToGetDailyGift(c.received, c.now), c.ready)
        << c.name;
}

}  // namespace
