/*
 * Works out a tower's stats and prices for a level in layers: a base chain, then a share of that
 * base from an owned item, then an active VIP tier, then the upgrades that are switched on. Some
 * stats skip layers; the selling price, for one, ends after the item. The formulas read player
 * state and growth factors through Context and pass the same one down to the helpers, so one call
 * works from one set of sources. Context::Current() ties these to the live managers, while a
 * caller can pass its own to compute other cases.
 */
#include "data/TowerData.h"

#include <algorithm>

#include "data/TheDataManager.h"
#include "data/TheLevelConfig.h"
#include "data/TheUnitManager.h"
#include "data/VipData.h"
#include "engine/resources/AssetRegistry.h"

REDOUBT_REGISTER_ASSET(TowerData)

namespace {
int Trunc(float x) {
  // The cast drops the fraction towards zero, so 22.5 becomes 22. The value must fit in an int, as
  // C++ leaves the cast undefined otherwise.
  return static_cast<int>(x);
}
// The upgrades act last, after items and VIP tiers; a discount never goes below zero.
int Raised(int x, float share) {
  return Trunc(float(x) * (1 + share));
}
int Lowered(int x, float share) {
  // A share of 0.25 turns 50 into 37 (37.5 truncated); a share of 1.5 gives the factor 0, not
  // -0.5.
  return Trunc(float(x) * std::max(0.f, 1 - share));
}
}  // namespace

// The chains truncate at every step, not once at the end, so the recursion is the formula.
int TowerData::GetBaseDamage(int L, const Context& c) const {
  // With base 5 and multiplier 1.5 the levels run 5, 7, 10, whereas 5 * 1.5 * 1.5 truncated once
  // would give 11. L must be 0 or more, since a negative level never reaches the end of the
  // recursion.
  return L == 0 ? iBaseDamage : Trunc(float(GetBaseDamage(L - 1, c)) * c.fDamageMultiplierPerLevel);
}
int TowerData::GetBaseHp(int L, const Context& c) const {
  return L == 0 ? iBaseHp : Trunc(float(GetBaseHp(L - 1, c)) * c.fHpMultiplierPerLevel);
}
float TowerData::GetBaseRange(int L, const Context& c) const {
  // Range stays a float, so no fraction is lost between levels.
  return L == 0 ? fBaseRange : GetBaseRange(L - 1, c) * c.fRangeMultiplierPerLevel;
}
// This is a time between hits, not a rate: CalDPS divides damage by it, so a smaller value is
// faster.
float TowerData::GetBaseActtackSpeed(int L, const Context& c) const {
  return L == 0 ? fBaseAttackSpeed : GetBaseActtackSpeed(L - 1, c) * c.fAtkSpeedMultiplierPerLevel;
}
int TowerData::GetBasePriceToSell(int L) const {
  // Only level 0 is truncated, and the doubling carries that loss upwards: a building price of 99
  // gives 69, 138, 276.
  return L == 0 ? Trunc(float(iBaseBuildingPrice) * 0.7f) : 2 * GetBasePriceToSell(L - 1);
}
int TowerData::GetBasePriceToFix(int L) const {
  return L == 0 ? Trunc(float(iBaseBuildingPrice) * 0.2f) : 2 * GetBasePriceToFix(L - 1);
}
int TowerData::GetBasePriceToUpgrade(int L) const {
  return L == 0 ? iBaseBuildingPrice : 2 * GetBasePriceToUpgrade(L - 1);
}

bool TowerData::HasItem(ITEM item, const Context& c) const {
  // Calling an empty std::function throws, so the callback is tested first.
  return c.hasItem && c.hasItem(eTower, item);
}

const VipData* TowerData::ActiveVip(VIP vip, const Context& c) const {
  // The record is stored before the active test, so thisVipData can point to an inactive tier even
  // though the result is nullptr. It becomes nullptr when no record is found.
  thisVipData = c.vipRecord ? c.vipRecord(vip) : nullptr;
  return thisVipData && c.vipActive && c.vipActive(*thisVipData) ? thisVipData : nullptr;
}

int TowerData::GetUpgradingDamage(int L, const Context& c) const {
  // The bonus is a share of the base at this level, before VIP and upgrades: base 33 gives 16.
  return HasItem(ITEM::increases_damage, c) ? Trunc(float(GetBaseDamage(L, c)) * 0.5f) : 0;
}
int TowerData::GetUpgradingHp(int L, const Context& c) const {
  return HasItem(ITEM::increases_hp, c) ? Trunc(float(GetBaseHp(L, c)) * 0.2f) : 0;
}
float TowerData::GetUpgradingRange(int L, const Context& c) const {
  return HasItem(ITEM::increases_range, c) ? GetBaseRange(L, c) * 0.3f : 0;
}
float TowerData::GetUpgradingAttackSpeed(int L, const Context& c) const {
  // The result is the time to take off, which is why the callers subtract it.
  return HasItem(ITEM::increases_attack_speed, c) ? GetBaseActtackSpeed(L, c) * 0.2f : 0;
}
int TowerData::GetUpgradingPriceToSell(int L, const Context& c) const {
  return HasItem(ITEM::increase_selling_price, c) ? Trunc(float(GetBasePriceToSell(L)) * 0.3f) : 0;
}
int TowerData::GetUpgradingPriceToFix(int L, const Context& c) const {
  // Truncating the discount leaves the odd unit in the price: a base of 25 gives a discount of 12,
  // so 13 remains.
  return HasItem(ITEM::discount_to_repair, c) ? Trunc(float(GetBasePriceToFix(L)) * 0.5f) : 0;
}
int TowerData::GetUpgradingpriceToUpgrade(int L, const Context& c) const {
  return HasItem(ITEM::discount_to_upgrade, c) ? Trunc(float(GetBasePriceToUpgrade(L)) * 0.3f) : 0;
}
int TowerData::GetUpgradingPriceToBuild(const Context& c) const {
  return HasItem(ITEM::discount_to_build, c) ? Trunc(float(iBaseBuildingPrice) * 0.2f) : 0;
}
float TowerData::GetUpgradingSpeedUpTobuild(const Context& c) const {
  return HasItem(ITEM::speed_up_to_build, c) ? fBaseBuildingTime * 0.5f : 0;
}
float TowerData::GetUpgradingTimeRoRepair(const Context& c) const {
  return HasItem(ITEM::speed_up_to_repair, c) ? fBaseReparingTime * 0.5f : 0;
}

float TowerData::UpgradeValue(UpgradeData::EFFECT _effect, const Context& c) {
  // 0 is the neutral share: the callers then multiply by 1.
  return c.upgradeValue ? c.upgradeValue(_effect) : 0;
}

// With base damage 20, the item adds 10 for 30, a tier value of 0.5 makes 45, and an upgrade share
// of 0.25 makes 56 (56.25 truncated). Each layer truncates before the next, so changing their
// order can change the result.
int TowerData::GetDamage(int L, const Context& c) const {
  int d = GetBaseDamage(L, c) + GetUpgradingDamage(L, c);
  const VipData* vip = ActiveVip(VIP::vip_7, c);
  if (vip) d = Trunc((vip->fValueConfig + 1) * float(d));
  return Raised(d, UpgradeValue(UpgradeData::EFFECT::damage, c));
}
int TowerData::GetHp(int L, const Context& c) const {
  int h = GetBaseHp(L, c) + GetUpgradingHp(L, c);
  const VipData* vip = ActiveVip(VIP::vip_4, c);
  if (vip) h = Trunc((vip->fValueConfig + 1) * float(h));
  return Raised(h, UpgradeValue(UpgradeData::EFFECT::tower_hp, c));
}
float TowerData::GetRange(int L, const Context& c) const {
  float r = GetBaseRange(L, c) + GetUpgradingRange(L, c);
  const VipData* vip = ActiveVip(VIP::vip_10, c);
  if (vip) r *= vip->fValueConfig + 1;
  return r * (1 + UpgradeValue(UpgradeData::EFFECT::range, c));
}
float TowerData::GetActtackSpeed(int L, const Context& c) const {
  // The item acts before the upgrades: 1.0 becomes 0.8, and a share of 0.25 then makes 0.6. The
  // 0.1 floor keeps large upgrade shares from bringing the interval to zero or below.
  return (GetBaseActtackSpeed(L, c) - GetUpgradingAttackSpeed(L, c)) *
         std::max(0.1f, 1 - UpgradeValue(UpgradeData::EFFECT::attack_speed, c));
}
int TowerData::GetPriceToSell(int L, const Context& c) const {
  return GetBasePriceToSell(L) + GetUpgradingPriceToSell(L, c);
}
int TowerData::GetPriceToRepair(int L, const Context& c) const {
  // The discounts multiply instead of adding up: a base of 20 falls to 10 with the item, and an
  // upgrade share of 0.5 then leaves 5, not 0.
  return Lowered(GetBasePriceToFix(L) - GetUpgradingPriceToFix(L, c),
                 UpgradeValue(UpgradeData::EFFECT::repair_discount, c));
}
int TowerData::GetPriceToUpgrade(int L, const Context& c) const {
  int u = GetBasePriceToUpgrade(L) - GetUpgradingpriceToUpgrade(L, c);
  const VipData* vip = ActiveVip(VIP::vip_2, c);
  if (vip) u = Trunc((1 - vip->fValueConfig) * float(u));
  return Lowered(u, UpgradeValue(UpgradeData::EFFECT::upgrade_discount, c));
}
float TowerData::GetBuildingTime(const Context& c) const {
  float t = fBaseBuildingTime - GetUpgradingSpeedUpTobuild(c);
  const VipData* vip = ActiveVip(VIP::vip_9, c);
  // The tier shortens what the item has left: 10 becomes 5, and a tier value of 0.2 makes that 4.
  return vip ? t * (1 - vip->fValueConfig) : t;
}
int TowerData::iPRICE_TO_BUILD(const Context& c) const {
  return Lowered(iBaseBuildingPrice - GetUpgradingPriceToBuild(c),
                 UpgradeValue(UpgradeData::EFFECT::build_discount, c));
}
float TowerData::fREPARING_TIME(const Context& c) const {
  return fBaseReparingTime - GetUpgradingTimeRoRepair(c);
}

void TowerData::CalDPS(const Context& c) {
  // Clearing first keeps a repeated call at seven entries, the most that Fields accepts for this
  // list.
  LIST_DAMAGE_PER_SEC.clear();
  for (int L = 0; L < 7; ++L)
    LIST_DAMAGE_PER_SEC.push_back(float(GetBaseDamage(L, c)) /
                                  (GetBaseActtackSpeed(L, c) - GetUpgradingAttackSpeed(L, c)));
}

TowerData::Context TowerData::Context::Current() {
  // The multipliers are copied now, but the callbacks below look up their manager at each call. A
  // Context that is kept therefore sees new purchases but holds on to the old growth factors.
  const TheLevelConfig& config = TheLevelConfig::Current();
  Context c;
  c.fDamageMultiplierPerLevel = config.fDAMAGE_MULTIPLIER_PWER_LEVEL();
  c.fRangeMultiplierPerLevel = config.fRANGE_MULTIPLIER_PWER_LEVEL();
  c.fAtkSpeedMultiplierPerLevel = config.fATK_SPEED_MULTIPLIER_PWER_LEVEL();
  c.fHpMultiplierPerLevel = config.fHP_MULTIPLIER_PWER_LEVEL();
  c.hasItem = [](TOWER tower, ITEM item) {
    TheDataManager* dm = TheDataManager::GetInstance();
    return dm && dm->PLAYER_DATA.thisTowerUpgradeItemData.isActived(tower, item);
  };
  c.vipRecord = [](VIP vip) -> const VipData* {
    const TheUnitManager* um = TheUnitManager::GetInstance();
    return um ? um->thisVIPDataManager.Get(vip) : nullptr;
  };
  c.vipActive = [](const VipData& vip) { return vip.isActived(); };
  c.upgradeValue = [](UpgradeData::EFFECT effect) {
    const TheUnitManager* um = TheUnitManager::GetInstance();
    return um ? um->thisUpgradeDataManager.GetTotalActivedValue(effect) : 0.f;
  };
  return c;
}

void TowerData::Build(TowerPos* _towerPos) const {
  // The duration is computed here from the current player state and handed over as a plain number.
  if (BuildHook && _towerPos) BuildHook(_towerPos, eTower, GetBuildingTime());
}
