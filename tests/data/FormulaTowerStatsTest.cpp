/*
 * Checks tower stats as functions of a base record, a level index and a context of callbacks, with
 * no engine or saved profile involved. Each table case describes what a player owns; Player turns
 * that into the callbacks, and a small wrapper asks the tower for one stat level by level. The
 * expected numbers fix the order of the steps: level progression first, then the item, the VIP
 * tier and the upgrades.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "data/TowerData.h"
#include "data/VipData.h"

namespace {

using ITEM = TheEnumManager::TOWER_UPGRADE_ITEMS;
using TOWER = TheEnumManager::TOWER;
using VIP = TheEnumManager::VIP;
using EFFECT = UpgradeData::EFFECT;

// What the player owns in one case: items on the cannon, VIP tiers with their values, the
// summed values of the upgrades switched on.
struct Owned {
  Owned() = default;
  // Lets the table write a case as nested braces in the order items, tiers, tower, upgrades,
  // leaving out what it does not need. {{}, {{VIP::vip_2, 0.1f}}}, for example, owns one tier and
  // no items.
  Owned(std::vector<ITEM> i, std::vector<std::pair<VIP, float>> v = {}, TOWER on = TOWER::cannon,
        std::vector<std::pair<EFFECT, float>> u = {})
      : items(std::move(i)), vips(std::move(v)), itemsOn(on), upgrades(std::move(u)) {}
  std::vector<ITEM> items;
  std::vector<std::pair<VIP, float>> vips;
  TOWER itemsOn = TOWER::cannon;
  std::vector<std::pair<EFFECT, float>> upgrades;
};

// The profile and the VIP catalog a case runs against.
class Player {
 public:
  explicit Player(const Owned& owned) : owned_(owned) {
    // Every tier gets a record, owned or not; only the owned ones receive a value.
    for (int i = 0; i < 10; ++i) tiers_[size_t(i)].eVip = VIP(i);
    for (auto [vip, value] : owned.vips) tiers_[size_t(vip)].fValueConfig = value;
  }
  // The callbacks capture this player, so it must outlive the context and every stat asked through
  // it.
  TowerData::Context context() const {
    TowerData::Context c;
    // Items belong to a single tower, so a question about another one is answered with no,
    // whatever is in the list.
    c.hasItem = [this](TOWER tower, ITEM item) {
      if (tower != owned_.itemsOn) return false;
      for (ITEM i : owned_.items)
        if (i == item) return true;
      return false;
    };
    // Looking a tier up and asking whether it is active are separate: the record comes back even
    // for a tier the player does not own, and vipActive decides whether it counts.
    c.vipRecord = [this](VIP vip) { return &tiers_[size_t(vip)]; };
    c.vipActive = [this](const VipData& d) {
      for (auto [vip, value] : owned_.vips)
        if (vip == d.eVip) return true;
      return false;
    };
    // Several upgrades with the same effect are added together: two of 0.1 act as one of 0.2. An
    // effect with no upgrade gives 0.
    c.upgradeValue = [this](EFFECT effect) {
      float total = 0;
      for (auto [e, value] : owned_.upgrades)
        if (e == effect) total += value;
      return total;
    };
    return c;
  }

 private:
  Owned owned_;
  std::array<VipData, 10> tiers_;
};

// Base values are round, so a truncated result in the table is easy to trace by hand. Only the
// price varies between cases.
TowerData Cannon(int price = 100) {
  TowerData t;
  t.eTower = TOWER::cannon;
  t.iBaseBuildingPrice = price;
  t.iBaseDamage = 10;
  t.iBaseHp = 100;
  t.fBaseRange = 2;
  t.fBaseAttackSpeed = 1;
  t.fBaseBuildingTime = 10;
  t.fBaseReparingTime = 6;
  return t;
}

using Stat = std::function<double(const TowerData&, int L, const TowerData::Context&)>;

struct Case {
  Case(const char* n, Owned o, Stat s, std::vector<double> w, int p = 100)
      : name(n), owned(std::move(o)), stat(std::move(s)), want(std::move(w)), price(p) {}
  const char* name;
  Owned owned;
  Stat stat;
  std::vector<double> want;  // levels 1, 2, ... (L = 0, 1, ...); one entry for level-free stats
  int price;
};

// Each wrapper gives one stat the common signature, and whole-number results widen to double, so a
// single loop can compare them all.
const Stat kDamage = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetDamage(L, c);
};
const Stat kHp = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetHp(L, c);
};
const Stat kRange = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetRange(L, c);
};
const Stat kInterval = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetActtackSpeed(L, c);
};
const Stat kSell = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetPriceToSell(L, c);
};
const Stat kRepair = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetPriceToRepair(L, c);
};
const Stat kUpgrade = [](const TowerData& t, int L, const TowerData::Context& c) {
  return t.GetPriceToUpgrade(L, c);
};
// The building price and both building and repair times do not depend on the level, so the index
// is ignored and one expected value is enough.
const Stat kBuildPrice = [](const TowerData& t, int, const TowerData::Context& c) {
  return t.iPRICE_TO_BUILD(c);
};
const Stat kBuildTime = [](const TowerData& t, int, const TowerData::Context& c) {
  return t.GetBuildingTime(c);
};
const Stat kRepairTime = [](const TowerData& t, int, const TowerData::Context& c) {
  return t.fREPARING_TIME(c);
};

// Item and tier act on the value already reached for the level, with a cut after each step. With
// the damage item and vip_7 at 0.5, level 1 goes 10, 15, 22.5, and yields 22. Level 2 starts from
// 15, becomes 22 with the item and 33 with the tier.
TEST(FormulaTowerStats, TableOfLevelsItemsAndVipTiers) {
  // Prices truncate before they double: at 75 the sale is 52.5, cut to 52, and the next level
  // gives 104, not 105. Upgrades come last, on the finished value: damage 15 with two 0.1 upgrades
  // is 18, and 22 gives 26.4, cut to 26. The build discount takes 25% of the 80 left by the item,
  // which is 60. Two discounts of 0.7 exceed the whole price, and the result stops at 0 instead of
  // going negative.
  const std::vector<Case> cases = {
      // Truncation at every step: 10 * 1.5^6 is 113, the chain gives 109.
      {"damage chain", {}, kDamage, {10, 15, 22, 33, 49, 73, 109}},
      {"hit-point chain", {}, kHp, {100, 130, 169, 219, 284, 369, 479}},
      {"range grows by 1.1", {}, kRange, {2, 2.2, 2.42}},
      {"selling price doubles", {}, kSell, {70, 140, 280, 560, 1120, 2240, 4480}},
      {"repair price doubles", {}, kRepair, {20, 40, 80, 160}},
      {"upgrade price doubles", {}, kUpgrade, {100, 200, 400, 800, 1600, 3200}},
      {"odd price truncates the sale", {}, kSell, {52, 104}, 75},
      {"odd price truncates the repair", {}, kRepair, {15, 30}, 75},
      {"plain building price", {}, kBuildPrice, {100}},
      {"plain building time", {}, kBuildTime, {10}},

      {"damage item adds half, truncated",
       {{ITEM::increases_damage}},
       kDamage,
       {15, 22, 33, 49, 73, 109, 163}},
      {"hp item adds a fifth", {{ITEM::increases_hp}}, kHp, {120, 156, 202, 262}},
      {"range item adds 30%", {{ITEM::increases_range}}, kRange, {2.6, 2.86}},
      {"attack-speed item shortens the interval to 80%",
       {{ITEM::increases_attack_speed}},
       kInterval,
       {0.8, 0.8}},
      {"selling item adds 30%", {{ITEM::increase_selling_price}}, kSell, {91, 182}},
      {"repair discount halves", {{ITEM::discount_to_repair}}, kRepair, {10, 20}},
      {"upgrade discount takes 30%", {{ITEM::discount_to_upgrade}}, kUpgrade, {70, 140}},
      {"build discount takes 20%", {{ITEM::discount_to_build}}, kBuildPrice, {80}},
      {"faster building halves the time", {{ITEM::speed_up_to_build}}, kBuildTime, {5}},
      {"faster repair halves the time", {{ITEM::speed_up_to_repair}}, kRepairTime, {3}},
      {"items of another tower do not count",
       {{ITEM::increases_damage, ITEM::discount_to_upgrade}, {}, TOWER::lazer},
       kDamage,
       {10, 15}},

      // In single precision (1 - 0.1) * 70 is 63 exactly; in double it would truncate to 62.
      {"upgrade discount then vip_2",
       {{ITEM::discount_to_upgrade}, {{VIP::vip_2, 0.1f}}},
       kUpgrade,
       {63, 126}},
      {"vip_2 alone", {{}, {{VIP::vip_2, 0.1f}}}, kUpgrade, {90, 180}},
      {"faster building then vip_9",
       {{ITEM::speed_up_to_build}, {{VIP::vip_9, 0.2f}}},
       kBuildTime,
       {4}},
      {"damage item then vip_7",
       {{ITEM::increases_damage}, {{VIP::vip_7, 0.5f}}},
       kDamage,
       {22, 33, 49}},
      {"hp item then vip_4", {{ITEM::increases_hp}, {{VIP::vip_4, 0.2f}}}, kHp, {144, 187}},
      {"range item then vip_10",
       {{ITEM::increases_range}, {{VIP::vip_10, 0.1f}}},
       kRange,
       {2.86, 3.146}},
      {"an unrelated tier changes nothing", {{}, {{VIP::vip_3, 0.5f}}}, kDamage, {10, 15}},

      // Upgrades act after items and tiers, on the whole stat.
      {"damage upgrades add up",
       {{ITEM::increases_damage},
        {},
        TOWER::cannon,
        {{EFFECT::damage, 0.1f}, {EFFECT::damage, 0.1f}}},
       kDamage,
       {18, 26}},
      {"hp upgrade", {{}, {}, TOWER::lazer, {{EFFECT::tower_hp, 0.15f}}}, kHp, {115, 149}},
      {"range upgrade", {{}, {}, TOWER::cannon, {{EFFECT::range, 0.5f}}}, kRange, {3, 3.3}},
      {"reload upgrade",
       {{}, {}, TOWER::cannon, {{EFFECT::attack_speed, 0.25f}}},
       kInterval,
       {0.75}},
      {"build discount after the item",
       {{ITEM::discount_to_build}, {}, TOWER::cannon, {{EFFECT::build_discount, 0.25f}}},
       kBuildPrice,
       {60}},
      {"repair discount",
       {{}, {}, TOWER::cannon, {{EFFECT::repair_discount, 0.3f}}},
       kRepair,
       {14, 28}},
      {"upgrade discount",
       {{}, {}, TOWER::cannon, {{EFFECT::upgrade_discount, 0.15f}}},
       kUpgrade,
       {85}},
      {"discounts past the whole price cost nothing",
       {{}, {}, TOWER::cannon, {{EFFECT::build_discount, 0.7f}, {EFFECT::build_discount, 0.7f}}},
       kBuildPrice,
       {0}},
      {"a starting-gold upgrade leaves the tower alone",
       {{}, {}, TOWER::cannon, {{EFFECT::start_gold, 60}}},
       kDamage,
       {10, 15}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Tower and player are built anew for each case, so nothing a stat call remembers reaches the
    // next one.
    TowerData tower = Cannon(k.price);
    Player player(k.owned);
    TowerData::Context c = player.context();
    // The number of expected values decides how many levels are asked, starting at index 0 for
    // level 1. The tolerance allows for single precision but is far too small to hide a
    // whole-number result that is off by one.
    for (size_t L = 0; L < k.want.size(); ++L)
      EXPECT_NEAR(k.stat(tower, int(L), c), k.want[L], 1e-4) << "L=" << L;
  }
}

TEST(FormulaTowerStats, VipStatRemembersTheTierItConsultedEvenWhenInactive) {
  TowerData tower = Cannon();
  // This player owns nothing, so the damage stays at 10, yet the tower still keeps the record it
  // looked up.
  Player player({});
  TowerData::Context c = player.context();
  EXPECT_EQ(tower.GetDamage(0, c), 10);
  ASSERT_NE(tower.thisVipData, nullptr);
  EXPECT_EQ(tower.thisVipData->eVip, VIP::vip_7);
  // The remembered tier belongs to the latest call: damage consults vip_7, building time vip_9.
  // Code that shows the tier has to read it right after the stat it belongs to.
  tower.GetBuildingTime(c);
  EXPECT_EQ(tower.thisVipData->eVip, VIP::vip_9);
}

TEST(FormulaTowerStats, DamagePerSecondTakesOnlyTheAttackSpeedItem) {
  TowerData tower = Cannon();
  // The damage item and vip_7 are owned on purpose and must not show: level 1 gives 10 / 0.8 =
  // 12.5, where the item alone would have raised the 10 to 15. The last level uses 109, the end of
  // the plain damage chain.
  Player player({{ITEM::increases_attack_speed, ITEM::increases_damage}, {{VIP::vip_7, 1}}});
  tower.CalDPS(player.context());
  ASSERT_EQ(tower.LIST_DAMAGE_PER_SEC.size(), 7u);
  EXPECT_FLOAT_EQ(tower.LIST_DAMAGE_PER_SEC[0], 10 / 0.8f);
  EXPECT_FLOAT_EQ(tower.LIST_DAMAGE_PER_SEC[6], 109 / 0.8f);
}

TEST(FormulaTowerStats, WithoutPlayerDataTheStatsAreTheBaseProgression) {
  TowerData tower = Cannon();
  // None of the callbacks are set, and the stats must cope with that by skipping items, tiers and
  // upgrades. Level progression still applies: index 1 doubles the upgrade price to 200. With no
  // catalog to ask, no tier is remembered.
  TowerData::Context bare;  // no profile, no catalog
  EXPECT_EQ(tower.GetDamage(6, bare), 109);
  EXPECT_EQ(tower.GetPriceToUpgrade(1, bare), 200);
  EXPECT_FLOAT_EQ(tower.GetBuildingTime(bare), 10);
  EXPECT_EQ(tower.thisVipData, nullptr);
}

}  // namespace
