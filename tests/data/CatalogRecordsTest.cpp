/*
 * Drives catalog records against a live player profile and checks both what they read from it and
 * what they write back. The fixture builds an engine holding a data manager and a unit manager; a
 * test fills the unit manager's lists with pointers to records it owns, shapes the profile through
 * Profile(), then asks the records or the lists for the outcome. Records are never handed the
 * profile, so the data manager must be running before one is used. Records must also outlive the
 * calls made through the lists that point to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TheEventManager.h"
#include "data/BattleMissionData.h"
#include "data/CatalogTypes.h"
#include "data/DailyGiftData.h"
#include "data/EnemyMissionData.h"
#include "data/IapGemData.h"
#include "data/PowerUpData.h"
#include "data/PowerUpMissionData.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "data/UpgradeData.h"
#include "data/VipData.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "tests/data/support/SaveFixture.h"

namespace {

using E = TheEnumManager;

// A run with the data manager (a fresh profile in a temporary folder) and the catalog,
// whose VIP tiers each test sets itself.
class CatalogRecords : public savetest::DataFolderTest {
 protected:
  // Runs once, ahead of every SetUp() in the suite, so the types are registered before an engine
  // creates the managers.
  static void SetUpTestSuite() { CatalogTypes::Register(); }
  void SetUp() override {
    DataFolderTest::SetUp();
    engine_ = std::make_unique<eng::Engine>();
    TheDataManager::Config config;
    config.saveKey = savetest::kKey;
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";  // never polled here
    dm_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    units_ = engine_->CreateObject("TheUnitManager")->AddComponent<TheUnitManager>();
    // Tier i gets enum value i, so the array can be indexed by the tier itself, as Vip() does.
    for (int i = 0; i < 10; ++i) tiers_[size_t(i)].eVip = E::VIP(i);
    // After this the manager knows only the fixture's ten tiers, so a tier's value comes from the
    // test. The list holds pointers into tiers_, which lives as long as the fixture.
    units_->thisVIPDataManager.LIST_ITEM.clear();
    for (const VipData& v : tiers_) units_->thisVIPDataManager.LIST_ITEM.push_back(&v);
    TheEventManager::OnUpdatePlayerGem.Subscribe(this, &CatalogRecords::HandleOnUpdatePlayerGem);
  }
  // The event is static and outlives the fixture, so the handler has to leave it here or a later
  // post would call into a destroyed object. The engine goes next, before the base class finishes
  // with the folder, because the data manager saves its profile once more when it is destroyed.
  void TearDown() override {
    TheEventManager::OnUpdatePlayerGem.Unsubscribe(this, &CatalogRecords::HandleOnUpdatePlayerGem);
    engine_.reset();
    eng::Http::Shutdown();
    DataFolderTest::TearDown();
  }
  void HandleOnUpdatePlayerGem() { ++gemPosts_; }

  // The value is set before the tier is switched on; tiers not passed here stay as SetUp() left
  // them.
  void Vip(E::VIP vip, float value) {
    tiers_[size_t(vip)].fValueConfig = value;
    tiers_[size_t(vip)].isActived(true);
  }
  ThePlayerData& Profile() { return dm_->PLAYER_DATA; }
  // Writes the date straight into the time manager, since the time service is not polled. Until
  // this is called the daily gift list has no date and offers nothing.
  void Today(int y, int m, int d) {
    dm_->TIME_MANAGER.CURRENT_TIME = {std::string("today"), y, m, d};
  }

  std::unique_ptr<eng::Engine> engine_;
  TheDataManager* dm_ = nullptr;
  TheUnitManager* units_ = nullptr;
  // SetUp() renews only eVip, so a value set by one case of a table is still here in the next.
  std::array<VipData, 10> tiers_;
  // Counts across repeated SetUp() calls within one test, as SetUp() does not zero it.
  int gemPosts_ = 0;
};

DailyGiftData GoldDay(int day, int gold) {
  DailyGiftData d;
  d.iIndexDay = day;
  d.isGiftIsCoin = true;
  d.thisDailyGiftCoin.eKindOfGem = E::KIND_OF_GEM::gold;
  d.thisDailyGiftCoin.iCoinToAdd = gold;
  return d;
}

// Each case switches on at most one tier and measures one record that depends on it, so a change
// in the number can only come from that tier.
TEST_F(CatalogRecords, VipTiersChangeTheRecordsThatReadThem) {
  struct Case {
    const char* name;
    E::VIP vip;
    float value;  // 0: the tier stays inactive
    std::function<double(ThePlayerData&)> measure;
    double want;
  };
  // Measures the change in gold, so the starting balance does not matter. The record is a fresh
  // one for day 1, the first gift a new profile can take.
  auto dayGiftOf50 = [](ThePlayerData& profile) {
    int before = profile.iPlayerGold;
    GoldDay(1, 50).Get();
    return profile.iPlayerGold - before;
  };
  auto reloadOf10 = [](ThePlayerData&) {
    PowerUpData p;
    p.fTimeReload = 10;
    return p.fTIME_RELOAD();
  };
  // Index 0 is level 1. No context is passed, so the tower looks up the items and tiers of the
  // running profile by itself.
  auto cannonDamageAtLevel1 = [](ThePlayerData&) {
    TowerData t;
    t.eTower = E::TOWER::cannon;
    t.iBaseDamage = 10;
    return t.GetDamage(0);
  };
  // With vip_6 at 2 the gift is 50 * 2 = 100. At 1.5 the factor is cut to 1 before multiplying,
  // which gives 50 and not 75. With vip_3 at 0.2 the reload is 10 * (1 - 0.2) = 8, and with vip_7
  // at 0.5 the damage is 10 * 1.5 = 15.
  const Case cases[] = {
      {"day gift without vip_6", E::VIP::vip_6, 0, dayGiftOf50, 50},
      {"day gift doubled by vip_6 at 2", E::VIP::vip_6, 2.0f, dayGiftOf50, 100},
      {"vip_6 at 1.5 truncates to 1", E::VIP::vip_6, 1.5f, dayGiftOf50, 50},
      {"reload without vip_3", E::VIP::vip_3, 0, reloadOf10, 10},
      {"reload shortened by vip_3", E::VIP::vip_3, 0.2f, reloadOf10, 8},
      {"tower damage from the live profile", E::VIP::vip_7, 0, cannonDamageAtLevel1, 10},
      {"vip_7 on the live profile", E::VIP::vip_7, 0.5f, cannonDamageAtLevel1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp(), so each case first undoes the previous setup and
    // then builds a new profile. The framework's closing TearDown() pairs with the last SetUp()
    // made here.
    TearDown();
    SetUp();
    if (c.value != 0) Vip(c.vip, c.value);
    // The tolerance absorbs single-precision values such as 0.2f, which are not exact when
    // compared as doubles.
    EXPECT_NEAR(c.measure(Profile()), c.want, 1e-5);
  }
}

TEST_F(CatalogRecords, TowerStatsReadTheItemsOfTheLiveProfile) {
  TowerData cannon;
  cannon.eTower = E::TOWER::cannon;
  cannon.iBaseDamage = 10;
  Profile().thisTowerUpgradeItemData.SetActived(E::TOWER::lazer,
                                                E::TOWER_UPGRADE_ITEMS::increases_damage, true);
  EXPECT_EQ(cannon.GetDamage(0), 10) << "an item bought for another tower";
  // The lazer item is still owned here, so the step from 10 to 15 comes from the cannon's own
  // item: half of 10 is added.
  Profile().thisTowerUpgradeItemData.SetActived(E::TOWER::cannon,
                                                E::TOWER_UPGRADE_ITEMS::increases_damage, true);
  EXPECT_EQ(cannon.GetDamage(0), 15);
}

TEST_F(CatalogRecords, DailyGiftIsTakenOnceAndDated) {
  Today(2024, 3, 5);
  DailyGiftData day1 = GoldDay(1, 50);
  day1.Get();
  // The second call must pay nothing: the profile already records day 1 as received, so gold stays
  // at 50 instead of reaching 100.
  day1.Get();
  EXPECT_EQ(Profile().iPlayerGold, 50);
  EXPECT_EQ(Profile().thisDailyGiftManager.iIndexRecived, 1);
  EXPECT_EQ(Profile().thisDailyGiftManager.thisRecviedTimeData, dm_->TIME_MANAGER.CURRENT_TIME);
  EXPECT_TRUE(day1.isRecived());

  // Day 2 is next in order, yet the stored date equals today's, so it has to wait. Moving the date
  // by one day is enough to release it.
  DailyGiftData day2;
  day2.iIndexDay = 2;
  day2.isGiftIsPowerUp = true;
  day2.thisDailyGiftPowerUp = {E::POWER_UP::hell_fire, 3};
  EXPECT_FALSE(day2.isReadyToGet()) << "the same day as the last gift";
  Today(2024, 3, 6);
  EXPECT_TRUE(day2.isReadyToGet());
  day2.Get();
  EXPECT_EQ(Profile().thisPowerupData.Get(E::POWER_UP::hell_fire).iValue, 2 + 3);
  EXPECT_EQ(Profile().thisDailyGiftManager.iIndexRecived, 2);
}

TEST_F(CatalogRecords, RegistryDailyGiftReadyIsTheNextDayOnlyAfterTheDateMoves) {
  std::vector<DailyGiftData> days = {GoldDay(1, 10), GoldDay(2, 20), GoldDay(3, 30)};
  auto& list = units_->thisDailyGiftDataManager.LIST;
  // The list keeps addresses of the vector's elements, so days must not grow or be reassigned from
  // here on.
  list.clear();
  for (const auto& d : days) list.push_back(&d);

  EXPECT_EQ(units_->thisDailyGiftDataManager.DAILY_GIFT_READY_TO_GET(), nullptr)
      << "no network date";
  Today(2024, 3, 5);
  EXPECT_EQ(units_->thisDailyGiftDataManager.DAILY_GIFT_READY_TO_GET(), &days[0]);
  // Taking day 1 stores both the index and the date. The index makes day 2 the next candidate, and
  // the date holds it back until 6 March; day 3 is not offered because day 2 comes first.
  days[0].Get();
  EXPECT_EQ(units_->thisDailyGiftDataManager.DAILY_GIFT_READY_TO_GET(), nullptr)
      << "one gift a day";
  Today(2024, 3, 6);
  EXPECT_EQ(units_->thisDailyGiftDataManager.DAILY_GIFT_READY_TO_GET(), &days[1]);
}

TEST_F(CatalogRecords, MissionTextsAndProgress) {
  PowerUpMissionData useTen;
  useTen.iTargetValue = 10;
  EnemyMissionData air;
  air.iTargetValue = 500;
  // isOnly selects the counter: when set, only kills of eKindOfEnemy count, otherwise the total
  // does.
  air.isOnly = true;
  air.eKindOfEnemy = E::KIND_OF_ENEMY::air_force;
  EnemyMissionData ground = air;
  ground.eKindOfEnemy = E::KIND_OF_ENEMY::infantry;
  EnemyMissionData all = air;
  all.isOnly = false;
  BattleMissionData level12;
  level12.iTargetValue = 3;
  level12._requestingLevel = 12;

  EXPECT_EQ(useTen.GetContent(), "Use 10power-ups in your battles");
  EXPECT_EQ(air.GetContent(), "Kill 500 airforces");
  EXPECT_EQ(ground.GetContent(), "Kill 500 infantrys");
  EXPECT_EQ(all.GetContent(), "Kill 500 enemies");
  EXPECT_EQ(level12.GetContent(), "Get 3 yellow stars at level 12 in the hardest mode");

  ThePlayerData::TheStatistical& stats = Profile().thisGameStatistic;
  // The three counters differ so that reading the wrong one shows. With 499 air kills the air
  // mission is one short, although the total of 600 would already satisfy it. Infantry stands at
  // 20 of 500, a factor of 0.04.
  stats._iCountKilledAirforce = 499;
  stats._iCountKilledInfantry = 20;
  stats._iCountKilledEnemy = 600;
  EXPECT_FALSE(air.isComplete());
  stats._iCountKilledAirforce = 500;
  EXPECT_TRUE(air.isComplete());
  EXPECT_FLOAT_EQ(ground.fFACTOR(), 20 / 500.f);
  EXPECT_TRUE(all.isComplete());

  // Uses are summed over the different power-ups: 4 + 5 = 9, still short of the target of 10.
  Profile().thisPowerupData.Get(E::POWER_UP::freeze).iUsedValue = 4;
  Profile().thisPowerupData.Get(E::POWER_UP::big_bomb).iUsedValue = 5;
  EXPECT_FLOAT_EQ(useTen.GetCurrentValue(), 9);

  EXPECT_FLOAT_EQ(level12.GetCurrentValue(), 0) << "level not won yet";
  // Level 12 in the text is index 11. White stars on indices 0 to 11 mark the levels as won, then
  // index 11 gets its three yellow stars. Index 12 gets only one, so a lookup that is off by one
  // would miss the target of 3.
  for (int lvl = 0; lvl < 12; ++lvl) Profile().thisLevelStarManager.Set(E::STAR::white, lvl, 3);
  Profile().thisLevelStarManager.Set(E::STAR::yellow, 11, 3);
  Profile().thisLevelStarManager.Set(E::STAR::yellow, 12, 1);
  EXPECT_TRUE(level12.isComplete());
}

TEST_F(CatalogRecords, ClaimPaysOnceAndTheRegistrySeesWhatIsLeft) {
  // Keeps its default kind, which the manager counts as general, and its default isOnly, which
  // makes it follow the total of kills.
  EnemyMissionData kills;
  kills.strID = "kill_10";
  kills.iTargetValue = 10;
  kills.iGiftGem = 5;
  kills.iGiftGold = 100;
  kills.iGiftEnergy = 7;
  BattleMissionData level1;
  level1.eKindOfMission = E::KIND_OF_MISSION::battle;
  level1.strID = "battle_1";
  level1.iTargetValue = 3;
  auto& missions = units_->thisMissionManager;
  missions.LIST_ITEM = {&level1, &kills};

  EXPECT_FALSE(missions.isReadyToGet());
  Profile().thisGameStatistic._iCountKilledEnemy = 10;
  EXPECT_TRUE(missions.isReadyToGet());
  EXPECT_TRUE(missions.isCheckCompleteMission(E::KIND_OF_MISSION::general));
  EXPECT_FALSE(missions.isCheckCompleteMission(E::KIND_OF_MISSION::battle));

  // The first claim records strID as received, so the second pays nothing. One claim posts the gem
  // event once, even though it pays three currencies.
  kills.Claim();
  kills.Claim();
  EXPECT_EQ(Profile().iPlayerGem, 5);
  EXPECT_EQ(Profile().iPlayerGold, 100);
  EXPECT_EQ(Profile().iPlayerEnergy, 7);
  EXPECT_EQ(gemPosts_, 1);
  EXPECT_TRUE(Profile().thisTheMissionDataManager.isReceived("kill_10"));
  EXPECT_FALSE(missions.isReadyToGet()) << "its reward is taken";
}

TEST_F(CatalogRecords, UpgradeStarsCountOnlyActiveUpgradesOfTheColour) {
  auto upgrade = [](E::UPGRADE e, E::STAR star, int stars) {
    UpgradeData u;
    u.eUpgrade = e;
    u.eKindOfStar = star;
    u.iStarRequest = stars;
    return u;
  };
  // The costs 2, 4 and 8 add up differently for every combination, so a total tells exactly which
  // upgrades were counted. With a and c active, white gives 2 because b is still off, and blue
  // gives 8.
  UpgradeData a = upgrade(E::UPGRADE::upgrade_1, E::STAR::white, 2);
  UpgradeData b = upgrade(E::UPGRADE::upgrade_2, E::STAR::white, 4);
  UpgradeData c = upgrade(E::UPGRADE::upgrade_3, E::STAR::blue, 8);
  auto& upgrades = units_->thisUpgradeDataManager;
  upgrades.LIST_ITEM = {&a, &b, &c};
  EXPECT_EQ(upgrades.GetTotalActivedStar(E::STAR::white), 0);
  a.Active();
  c.Active();
  EXPECT_EQ(upgrades.GetTotalActivedStar(E::STAR::white), 2);
  EXPECT_EQ(upgrades.GetTotalActivedStar(E::STAR::blue), 8);
  EXPECT_EQ(upgrades.GetTotalActivedStar(E::STAR::yellow), 0);
  a.Reset();
  EXPECT_FALSE(a.isActived());
  EXPECT_EQ(upgrades.GetTotalActivedStar(E::STAR::white), 0);
}

TEST_F(CatalogRecords, PackagesAndPowerUpStock) {
  struct Case {
    E::KIND_OF_GEM kind;
    int ThePlayerData::*wallet;
  };
  // Pairs each currency with a pointer to its profile field, so one loop can check that a package
  // fills the right wallet.
  const Case cases[] = {{E::KIND_OF_GEM::gold, &ThePlayerData::iPlayerGold},
                        {E::KIND_OF_GEM::gem, &ThePlayerData::iPlayerGem},
                        {E::KIND_OF_GEM::energy, &ThePlayerData::iPlayerEnergy}};
  std::vector<std::string> played;
  // Replaces the effect player with one that logs the effect's path and its sound, in the order
  // the packages are taken.
  units_->thisExplosionEffectUI.player = [&](const eng::TemplatePath& effect,
                                             std::string_view sound) {
    played.push_back(effect.path + " " + std::string(sound));
  };
  for (const Case& c : cases) {
    IapGemData pack;
    pack.eKindOfGem = c.kind;
    pack.iValueToAdd = 300;
    int before = Profile().*c.wallet;
    pack.Get();
    EXPECT_EQ(Profile().*c.wallet - before, 300) << eng::EnumName(c.kind);
  }
  // Every package posts the gem event, including those for gold and energy.
  EXPECT_EQ(gemPosts_, 3);
  const auto& fx = units_->thisExplosionEffectUI;
  EXPECT_EQ(played, (std::vector<std::string>{fx.objEffectGold.path + " sfx_coin",
                                              fx.objEffectGem.path + " sfx_coin",
                                              fx.objEffectEnergy.path + " sfx_coin"}));

  PowerUpData bomb;
  bomb.ePowerUp = E::POWER_UP::big_bomb;
  EXPECT_EQ(bomb.iNUMBER(), 2) << "every power-up starts with two";
  // Stock cannot fall below zero: with two in hand, passing -3 leaves it at 0.
  bomb.iNUMBER(-3);
  EXPECT_EQ(bomb.iNUMBER(), 0);
}

}  // namespace
