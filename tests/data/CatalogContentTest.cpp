/*
 * Checks the shipped catalog data for completeness and for relations between its numbers. The
 * fixture loads record lists through eng::Resources, keeps them alive for the test and collects
 * error lines from the log, which each test expects to be empty at its end. Most tests read the
 * record lists directly; the last one instantiates the catalog template in an Engine and checks
 * that the registry entries lead to the right records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/BattleMissionData.h"
#include "data/CatalogTypes.h"
#include "data/DailyGiftData.h"
#include "data/EnemyData.h"
#include "data/EnemyMissionData.h"
#include "data/IapGemData.h"
#include "data/InfoGame.h"
#include "data/PowerUpData.h"
#include "data/PowerUpMissionData.h"
#include "data/TheLevelConfig.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "data/TowerUpgradeItemData.h"
#include "data/UpgradeData.h"
#include "data/VipData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace {

using E = TheEnumManager;

// Loads the shipped catalog files through the content loader and keeps every error line.
class CatalogContent : public ::testing::Test {
 protected:
  // Runs once, ahead of the first SetUp, so the registration is in place before anything is
  // loaded.
  static void SetUpTestSuite() { CatalogTypes::Register(); }
  void SetUp() override {
    eng::Resources::Clear();
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    eng::Log::SetSink([this](eng::Log::Level level, std::string_view line) {
      // Lines of other levels are dropped, so a warning alone does not fail a test.
      if (level == eng::Log::Level::Error) errors_ += std::string(line) + "\n";
    });
  }
  void TearDown() override {
    eng::Log::SetSink(nullptr);
    eng::Resources::Clear();
  }

  template <class T>
  const std::vector<T>& Load(const std::string& name) {
    // A failed load is reported together with the errors collected so far. An empty list then
    // takes its place, so the returned reference is valid and the test can go on.
    auto list = eng::Resources::LoadAssets<T>("catalog/" + name);
    EXPECT_TRUE(list) << name << " did not load:\n" << errors_;
    if (!list) list = std::make_shared<const std::vector<T>>();
    // Ownership stays with the fixture, which keeps the returned reference valid until the test
    // ends.
    keep_.push_back(list);
    return *list;
  }

  // Each value of the enumeration keys exactly one record.
  template <class T, class Enum>
  void ExpectOnePerValue(const std::vector<T>& records, Enum T::*key, const char* what) {
    // Counts records per value instead of only marking them: 0 means a missing record and 2 a
    // repeated one. The key serves as the index, so it must lie within the enumeration.
    std::vector<int> seen(size_t(eng::EnumCount<Enum>()), 0);
    for (const T& r : records) ++seen[size_t(r.*key)];
    for (int i = 0; i < eng::EnumCount<Enum>(); ++i)
      EXPECT_EQ(seen[size_t(i)], 1) << what << " " << eng::EnumName(Enum(i));
  }

  std::string errors_;
  // A shared_ptr to const void still destroys the list by its real type, so one vector can own
  // lists of different records.
  std::vector<std::shared_ptr<const void>> keep_;
};

TEST_F(CatalogContent, EveryKindOfRecordHasItsFullSet) {
  ExpectOnePerValue(Load<TowerData>("TowerData"), &TowerData::eTower, "tower");
  ExpectOnePerValue(Load<PowerUpData>("PowerUpData"), &PowerUpData::ePowerUp, "power-up");
  ExpectOnePerValue(Load<UpgradeData>("UpgradeData"), &UpgradeData::eUpgrade, "upgrade");
  ExpectOnePerValue(Load<TowerUpgradeItemData>("TowerUpgradeItemData"),
                    &TowerUpgradeItemData::eItem, "item");
  ExpectOnePerValue(Load<VipData>("VipData"), &VipData::eVip, "vip");
  ExpectOnePerValue(Load<InfoGame>("InfoGame"), &InfoGame::ePlatform, "platform");

  const auto& enemies = Load<EnemyData>("EnemyData");
  // An ASSERT, since the loop below takes the position of a record as its kind. With the size
  // right and each position matching, every kind is present once.
  ASSERT_EQ(int(enemies.size()), eng::EnumCount<E::ENEMIES>());
  for (size_t i = 0; i < enemies.size(); ++i) {
    SCOPED_TRACE(enemies[i].strName);
    EXPECT_EQ(int(enemies[i].eEnemy), int(i)) << "enemies are listed in kind order";
    // The comparison relies on boss_tank_tiger being the first boss in the enumeration; a boss
    // declared before it would be expected to be an ordinary enemy.
    EXPECT_EQ(enemies[i].isBoss, enemies[i].eEnemy >= E::ENEMIES::boss_tank_tiger)
        << "bosses come last";
    bool flies = enemies[i].eKindOfEnemy == E::KIND_OF_ENEMY::air_force;
    // Comparing the two flags checks both directions: a flying enemy outside the plane group
    // fails, and so does a plane that does not fly.
    EXPECT_EQ(flies, enemies[i].eEnemyGroup == E::ENEMY_GROUP::plane)
        << "planes and only planes fly";
  }
  // Checked apart from the load results, so a logged error fails the test even when a list came
  // back.
  EXPECT_TRUE(errors_.empty()) << errors_;
}

TEST_F(CatalogContent, DailyGiftsAreThirtyDaysOfCurrencyAndPowerUps) {
  const auto& days = Load<DailyGiftData>("DailyGiftData");
  ASSERT_EQ(days.size(), 30u);
  std::set<E::KIND_OF_GEM> currencies;
  int powerUpDays = 0;
  for (size_t i = 0; i < days.size(); ++i) {
    const DailyGiftData& d = days[i];
    // Days count from 1, so entry 0 is day 1 and entry 29 is day 30.
    EXPECT_EQ(d.iIndexDay, int(i) + 1);
    // Unequal flags mean that exactly one is set; a day with both or neither fails.
    EXPECT_NE(d.isGiftIsCoin, d.isGiftIsPowerUp)
        << "day " << d.iIndexDay << " must be one kind of gift";
    EXPECT_GT(d.iValueToAdd(), 0) << "day " << d.iIndexDay;
    EXPECT_FALSE(d.strContent.empty());
    // The currency is read for coin gifts only, so a power-up day cannot add to the set.
    if (d.isGiftIsCoin) currencies.insert(d.thisDailyGiftCoin.eKindOfGem);
    if (d.isGiftIsPowerUp) ++powerUpDays;
  }
  EXPECT_EQ(currencies.size(), 3u) << "gold, gems and energy all appear";
  EXPECT_GE(powerUpDays, 4);
  EXPECT_TRUE(errors_.empty()) << errors_;
}

TEST_F(CatalogContent, MissionsCoverEveryKindWithUniqueIds) {
  // Collects the three record types through their common base. The pointers stay valid because the
  // fixture owns the loaded lists.
  std::vector<const MissionData*> missions;
  for (const auto& m : Load<EnemyMissionData>("EnemyMissionData")) missions.push_back(&m);
  for (const auto& m : Load<PowerUpMissionData>("PowerUpMissionData")) missions.push_back(&m);
  const auto& battles = Load<BattleMissionData>("BattleMissionData");
  for (const auto& m : battles) missions.push_back(&m);

  EXPECT_GE(missions.size(), 20u);
  std::set<std::string> ids;
  std::set<E::KIND_OF_MISSION> tabs;
  for (const MissionData* m : missions) {
    SCOPED_TRACE(m->strID);
    // insert reports false in second when the id is already in the set, which also catches an id
    // shared between two mission files.
    EXPECT_TRUE(ids.insert(m->strID).second) << "mission ids are unique";
    EXPECT_FALSE(m->GetContent().empty());
    EXPECT_GT(m->iGiftGem + m->iGiftGold + m->iGiftEnergy, 0) << "every mission pays something";
    tabs.insert(m->eKindOfMission);
  }
  // Compared with the enumeration's own count, so a new mission kind without a mission fails here.
  EXPECT_EQ(int(tabs.size()), eng::EnumCount<E::KIND_OF_MISSION>());
  for (const BattleMissionData& b : battles) {
    EXPECT_EQ(b.eKindOfMission, E::KIND_OF_MISSION::battle) << b.strID;
    EXPECT_EQ(b.iTargetValue, 3) << b.strID << ": a level has at most three yellow stars";
  }
  EXPECT_TRUE(errors_.empty()) << errors_;
}

// A few relations the shop and the formulas rely on.
TEST_F(CatalogContent, NumbersAgreeWithEachOther) {
  const auto& vips = Load<VipData>("VipData");
  // Starts at 1 because each record is compared with the one before it. The file must therefore
  // list the tiers by rising price, and equal prices fail.
  for (size_t i = 1; i < vips.size(); ++i)
    EXPECT_GT(vips[i].iPriceGold, vips[i - 1].iPriceGold) << "higher tiers cost more";
  for (const VipData& v : vips) {
    SCOPED_TRACE(v.strName);
    // The same field holds an amount, a multiplier or a share depending on the tier, so each group
    // has its own range.
    switch (v.eVip) {
      case E::VIP::vip_1:
      case E::VIP::vip_5:
      case E::VIP::vip_8:  // whole amounts added
        EXPECT_GE(v.fValueConfig, 1);
        break;
      case E::VIP::vip_6:  // a whole multiplier
        EXPECT_GE(v.fValueConfig, 2);
        // The cast to int drops the fraction: 2.5 would become 2 and no longer match.
        EXPECT_EQ(v.fValueConfig, float(int(v.fValueConfig)));
        break;
      // A newly added tier lands here and must be a share between 0 and 1, both excluded, unless
      // it gets its own case.
      default:  // shares of a stat
        EXPECT_GT(v.fValueConfig, 0);
        EXPECT_LT(v.fValueConfig, 1);
    }
  }

  const auto& packs = Load<IapGemData>("IapGemData");
  std::set<E::KIND_OF_GEM> kinds;
  for (size_t i = 0; i < packs.size(); ++i) {
    kinds.insert(packs[i].eKindOfGem);
    // Only neighbours of the same currency are compared, so a change of currency starts a new run.
    // Packages of one currency have to stand together for all their sizes to be checked.
    if (i > 0 && packs[i].eKindOfGem == packs[i - 1].eKindOfGem) {
      EXPECT_GT(packs[i].iValueToAdd, packs[i - 1].iValueToAdd)
          << packs[i].strName << ": bigger packs add more";
    }
  }
  EXPECT_EQ(kinds.size(), 3u) << "packages for gold, gems and energy";

  const auto& towers = Load<TowerData>("TowerData");
  // One and the same tower has to meet both conditions: unlocked at level 0 and not limited to air
  // targets.
  bool groundTowerAtStart = std::any_of(towers.begin(), towers.end(), [](const TowerData& t) {
    return t.iLEVEL_UNLOCK() == 0 && t.eTargetOfTower != E::TARGET_OF_TOWER::only_airforce;
  });
  EXPECT_TRUE(groundTowerAtStart) << "the first level can be defended";
  EXPECT_TRUE(errors_.empty()) << errors_;
}

TEST_F(CatalogContent, RegistryTemplateLinksEveryEntryToItsRecord) {
  eng::Engine engine;
  // The engine is created first, and the singletons read below are expected to exist once the
  // template is instantiated. ASSERT is used because the later lines dereference them.
  ASSERT_NE(eng::Resources::Instantiate("catalog/Catalog"), nullptr) << errors_;
  TheUnitManager* units = TheUnitManager::GetInstance();
  ASSERT_NE(units, nullptr);
  ASSERT_NE(TheLevelConfig::GetInstance(), nullptr);

  const auto& towers = units->thisTowerManager.LIST_TOWER;
  EXPECT_EQ(int(towers.size()), eng::EnumCount<E::TOWER>());
  for (const auto& t : towers) {
    // The null check finds an entry without a record; the comparison after it finds one linked to
    // the record of another tower.
    ASSERT_NE(t.DATA(), nullptr) << eng::EnumName(t.eTower);
    EXPECT_EQ(t.DATA()->eTower, t.eTower);
  }
  const auto& enemies = units->thisEnemyManager;
  EXPECT_EQ(enemies.iTotalEnemy(), eng::EnumCount<E::ENEMIES>());
  for (const auto& e : enemies.LIST_ENEMY) {
    ASSERT_NE(e.DATA(), nullptr) << eng::EnumName(e.eEnemy);
    EXPECT_EQ(e.DATA()->eEnemy, e.eEnemy);
  }
  EXPECT_EQ(int(units->thisBossManager.LIST_BOSS.size()), eng::EnumCount<E::BOSS>());
  // These totals are literals, so they need an edit when the catalog grows; the mission count is
  // only a lower bound.
  EXPECT_EQ(units->thisPowerUpManager.iTotalItem(), 4);
  EXPECT_EQ(units->thisDailyGiftDataManager.iTotal(), 30);
  EXPECT_EQ(units->thisUpgradeDataManager.LIST_ITEM.size(), 27u);
  EXPECT_EQ(units->thisTowerUpgradeItemManager.LIST_ITEM.size(), 10u);
  EXPECT_EQ(units->thisVIPDataManager.LIST_ITEM.size(), 10u);
  EXPECT_GE(units->thisMissionManager.iTOTAL(), 20);
  EXPECT_NE(units->thisIapDataManager.Get(E::IAP_GEMPACKAGE::pack1), nullptr);

  const TheLevelConfig& config = TheLevelConfig::Current();
  // Current has to hand out the very object the template created, so the limits checked next are
  // the shipped ones.
  EXPECT_EQ(&config, TheLevelConfig::GetInstance());
  EXPECT_LE(config.iMIN_OF_ORIGINAL_COIN(), config.iMAX_OF_ORIGINAL_COIN());
  EXPECT_GE(config.iMAX_OF_HEART(), 15) << "room for the starting hearts of every mode";
  EXPECT_TRUE(errors_.empty()) << errors_;
}

}  // namespace
