#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TheEnumManager.h"
#include "data/UpgradeData.h"
#include "engine/Fields.h"

class TowerPos;
class VipData;

// Base numbers of one tower kind and the formulas that turn them into the stats of each
// of the seven tower levels. Every stat is recomputed on each call, so an item or tier
// bought in the meantime shows at once. L is the tower level, 0 (level_1) to 6 (level_7).
class TowerData {
 public:
  using TOWER = TheEnumManager::TOWER;
  using ITEM = TheEnumManager::TOWER_UPGRADE_ITEMS;
  using VIP = TheEnumManager::VIP;

  // What the stat formulas read besides the record: the per-level growth and what the
  // player owns. Current() reads the level constants, the profile and the catalog.
  struct Context {
    float fDamageMultiplierPerLevel = 1.5f;
    float fRangeMultiplierPerLevel = 1.1f;
    float fAtkSpeedMultiplierPerLevel = 1.0f;
    float fHpMultiplierPerLevel = 1.3f;
    std::function<bool(TOWER, ITEM)> hasItem;      // empty: no items
    std::function<const VipData*(VIP)> vipRecord;  // the catalog record of a tier
    std::function<bool(const VipData&)> vipActive;
    std::function<float(UpgradeData::EFFECT)> upgradeValue;  // empty: no upgrades on

    static Context Current();
  };

  TOWER eTower{};
  TheEnumManager::TARGET_OF_TOWER eTargetOfTower{};
  bool isChoosingAttackMode = false;
  // The VIP record consulted by the last stat call that consults one.
  mutable const VipData* thisVipData = nullptr;
  std::string strName;
  std::string strContent;
  int iLevelUnlock = 1;
  int iBaseBuildingPrice = 0;
  int iBaseHp = 0;
  int iBaseDamage = 0;
  float fBaseRange = 0;
  float fBaseAttackSpeed = 1;
  float fBaseUpgradingTime = 0;
  float fBaseBuildingTime = 0;
  float fBaseReparingTime = 0;
  std::vector<float> LIST_DAMAGE_PER_SEC;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "eTower";
  auto Key() const { return eTower; }
  template <class V>
  void Fields(V& v) {
    v("eTower", eTower, {.required = true});
    v("eTargetOfTower", eTargetOfTower);
    v("isChoosingAttackMode", isChoosingAttackMode);
    v("strName", strName);
    v("strContent", strContent);
    v("iLevelUnlock", iLevelUnlock, {.min = 1});
    v("iBaseBuildingPrice", iBaseBuildingPrice, {.min = 0});
    v("iBaseHp", iBaseHp, {.min = 1});
    v("iBaseDamage", iBaseDamage, {.min = 0});
    v("fBaseRange", fBaseRange, {.min = 0});
    v("fBaseAttackSpeed", fBaseAttackSpeed, {.min = 0.01});
    v("fBaseUpgradingTime", fBaseUpgradingTime, {.min = 0});
    v("fBaseBuildingTime", fBaseBuildingTime, {.min = 0});
    v("fBaseReparingTime", fBaseReparingTime, {.min = 0});
    v("LIST_DAMAGE_PER_SEC", LIST_DAMAGE_PER_SEC, {.maxCount = 7});
  }

  // Base progression, no player data involved.
  int GetBaseDamage(int L, const Context& c = Context::Current()) const;
  int GetBaseHp(int L, const Context& c = Context::Current()) const;
  float GetBaseRange(int L, const Context& c = Context::Current()) const;
  float GetBaseActtackSpeed(int L, const Context& c = Context::Current()) const;
  int GetBasePriceToSell(int L) const;
  int GetBasePriceToFix(int L) const;
  int GetBasePriceToUpgrade(int L) const;

  // Bonuses of the player's upgrade items for this tower; 0 while the item is not owned.
  int GetUpgradingDamage(int L, const Context& c = Context::Current()) const;
  int GetUpgradingHp(int L, const Context& c = Context::Current()) const;
  float GetUpgradingRange(int L, const Context& c = Context::Current()) const;
  float GetUpgradingAttackSpeed(int L, const Context& c = Context::Current()) const;
  int GetUpgradingPriceToSell(int L, const Context& c = Context::Current()) const;
  int GetUpgradingPriceToFix(int L, const Context& c = Context::Current()) const;
  int GetUpgradingpriceToUpgrade(int L, const Context& c = Context::Current()) const;
  int GetUpgradingPriceToBuild(const Context& c = Context::Current()) const;
  float GetUpgradingSpeedUpTobuild(const Context& c = Context::Current()) const;
  float GetUpgradingTimeRoRepair(const Context& c = Context::Current()) const;

  // Final stats, with items and VIP tiers folded in.
  int GetDamage(int L, const Context& c = Context::Current()) const;
  int GetHp(int L, const Context& c = Context::Current()) const;
  float GetRange(int L, const Context& c = Context::Current()) const;
  float GetActtackSpeed(int L, const Context& c = Context::Current()) const;
  int GetPriceToSell(int L, const Context& c = Context::Current()) const;
  int GetPriceToRepair(int L, const Context& c = Context::Current()) const;
  int GetPriceToUpgrade(int L, const Context& c = Context::Current()) const;
  float GetBuildingTime(const Context& c = Context::Current()) const;
  int iPRICE_TO_BUILD(const Context& c = Context::Current()) const;
  float fREPARING_TIME(const Context& c = Context::Current()) const;

  int iLEVEL_UNLOCK() const { return iLevelUnlock - 1; }
  // What the upgrades switched on add for one effect.
  static float UpgradeValue(UpgradeData::EFFECT _effect, const Context& c);
  bool ALLOW_CHOOSING_ATTACK_MODES() const { return isChoosingAttackMode; }

  // Starts the timed build of this kind on a tower site, lasting GetBuildingTime().
  void Build(TowerPos* _towerPos) const;
  // The site lives in the battle library above this folder, which installs this hook;
  // unset, Build does nothing.
  static inline std::function<void(TowerPos*, TOWER, float)> BuildHook;

  // Authoring aid: damage per second of each level, with the attack-speed item only.
  void CalDPS(const Context& c = Context::Current());

 private:
  bool HasItem(ITEM item, const Context& c) const;
  // The tier's value when it is active; records the consulted tier in thisVipData.
  const VipData* ActiveVip(VIP vip, const Context& c) const;
};
