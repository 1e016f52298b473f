#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "data/UpgradeData.h"
#include "engine/Fields.h"

class TowerData;
class EnemyData;
class PowerUpData;
class DailyGiftData;
class TowerUpgradeItemData;
class MissionData;
class IapGemData;
class VipData;

// The catalog: every tower, enemy and meta-game record, the templates cloned for towers
// and enemies, and the shared badges and star sprites. Read-only once loaded.
//
// Two lookup shapes: by key, a scan in list order that gives the first match or nullptr;
// by list index, with the bounds rule written beside each accessor.
class TheUnitManager : public MySingleton<TheUnitManager> {
 public:
  using TOWER = TheEnumManager::TOWER;
  using ENEMIES = TheEnumManager::ENEMIES;
  using STAR = TheEnumManager::STAR;

  struct TowerManager {
    struct Tower {
      TOWER eTower{};
      const TowerData* _data = nullptr;  // found by eTower once the records are loaded
      eng::TemplatePath objPrefab;
      eng::SpritePath spiIcon;

      template <class V>
      void Fields(V& v) {
        v("eTower", eTower);
        v("objPrefab", objPrefab);
        v("spiIcon", spiIcon);
      }
      const eng::TemplatePath& objPREFAB() const { return objPrefab; }
      const TowerData* DATA() const { return _data; }
    };
    std::vector<Tower> LIST_TOWER;

    template <class V>
    void Fields(V& v) {
      v("LIST_TOWER", LIST_TOWER);
    }
    const Tower* Get(TOWER _tower) const;
  };

  struct EnemyManager {
    struct Enemy {
      ENEMIES eEnemy{};
      eng::TemplatePath objPrefab;
      const EnemyData* thisData = nullptr;  // found by eEnemy once the records are loaded

      template <class V>
      void Fields(V& v) {
        v("eEnemy", eEnemy);
        v("objPrefab", objPrefab);
      }
      const eng::TemplatePath& objPREFAB() const { return objPrefab; }
      const EnemyData* DATA() const { return thisData; }
    };
    std::vector<Enemy> LIST_ENEMY;

    template <class V>
    void Fields(V& v) {
      v("LIST_ENEMY", LIST_ENEMY);
    }
    const Enemy* Get(ENEMIES _enemy) const;
    // A negative index reads entry 0; nullptr past the end.
    const Enemy* Get(int _index) const;
    int iTotalEnemy() const { return int(LIST_ENEMY.size()); }
    // Kind and family of an enemy kind; the defaults when it has no entry.
    TheEnumManager::ENEMY_GROUP GetEnemyGroup(ENEMIES _ene) const;
    bool IsAirforce(ENEMIES _enemy) const;
    bool isInfantry(ENEMIES _enemy) const;
  };

  struct BossManager {
    struct Boss {
      TheEnumManager::BOSS eBoss{};
      eng::TemplatePath objPrefab;

      template <class V>
      void Fields(V& v) {
        v("eBoss", eBoss);
        v("objPrefab", objPrefab);
      }
      const eng::TemplatePath& objPREFAB() const { return objPrefab; }
    };
    std::vector<Boss> LIST_BOSS;

    template <class V>
    void Fields(V& v) {
      v("LIST_BOSS", LIST_BOSS);
    }
    const Boss* Get(TheEnumManager::BOSS _boss) const;
  };

  struct TowerLevelSpriteManager {
    std::vector<eng::SpritePath> LIST_TOWER_LEVEL_SPRITE;  // one badge per tower level

    template <class V>
    void Fields(V& v) {
      v("LIST_TOWER_LEVEL_SPRITE", LIST_TOWER_LEVEL_SPRITE, {.minCount = 7, .maxCount = 7});
    }
    const eng::SpritePath* Get(int _lvl) const;  // nullptr outside the list
  };

  struct StartSpriteManager {
    std::vector<eng::SpritePath> LIST_SPRITE;        // star icons by STAR
    std::vector<eng::SpritePath> LIST_METAL_SPRITE;  // medals by STAR
    eng::SpritePath sprEmpty;

    template <class V>
    void Fields(V& v) {
      v("LIST_SPRITE", LIST_SPRITE, {.minCount = 3, .maxCount = 3});
      v("LIST_METAL_SPRITE", LIST_METAL_SPRITE, {.minCount = 3, .maxCount = 3});
      v("sprEmpty", sprEmpty);
    }
    const eng::SpritePath* Get(STAR _star) const;       // nullptr outside the list
    const eng::SpritePath* GetMetal(STAR _star) const;  // nullptr outside the list
    const eng::SpritePath& EMPTY_SPRITE() const { return sprEmpty; }
  };

  struct PowerUpManager {
    std::vector<const PowerUpData*> LIST_POWER_UP_DATA;

    const PowerUpData* Get(TheEnumManager::POWER_UP _powerup) const;
    const PowerUpData* Get(int _index) const;  // nullptr outside the list
    int iTotalItem() const { return int(LIST_POWER_UP_DATA.size()); }
  };

  struct DailyGiftDataManager {
    std::vector<const DailyGiftData*> LIST;  // in day order

    const DailyGiftData* Get(int _index) const;  // nullptr outside the list
    int iTotal() const { return int(LIST.size()); }
    // The first record whose day can be taken now, or nullptr.
    const DailyGiftData* DAILY_GIFT_READY_TO_GET() const;
    // Whether today (the network date) comes after the day of the last gift taken.
    bool isReadyToGetDailyGift() const;

    // Now is a later date than received: year, then month, then day. A date that went
    // back (a changed clock, a wrong reply) gives nothing, and an all-zero now (no network
    // date yet) is never later.
    template <class Date>
    static bool isReadyToGetDailyGift(const Date& received, const Date& now) {
      return std::tie(received.iYear, received.iMouth, received.iDay) <
             std::tie(now.iYear, now.iMouth, now.iDay);
    }
  };

  struct TowerUpgradeItemManager {
    std::vector<const TowerUpgradeItemData*> LIST_ITEM;

    const TowerUpgradeItemData* Get(TheEnumManager::TOWER_UPGRADE_ITEMS _item) const;
  };

  struct UpgradeDataManager {
    std::vector<const UpgradeData*> LIST_ITEM;

    const UpgradeData* Get(TheEnumManager::UPGRADE _item) const;
    const UpgradeData* Get(int _index) const;  // nullptr outside the list
    // Stars of one colour committed to the upgrades that are switched on.
    int GetTotalActivedStar(STAR _kindOfStar) const;
    // Sum of fValue over the upgrades switched on with this effect.
    float GetTotalActivedValue(UpgradeData::EFFECT _effect) const;
  };

  struct MissionManager {
    std::vector<const MissionData*> LIST_ITEM;

    const MissionData* Get(int _index) const;  // clamped into the list; nullptr when empty
    int iTOTAL() const { return int(LIST_ITEM.size()); }
    // Some mission is complete and its reward not taken yet.
    bool isReadyToGet() const;
    bool isCheckCompleteMission(TheEnumManager::KIND_OF_MISSION _mission) const;
  };

  struct IapDataManager {
    std::vector<const IapGemData*> LIST_ITEM;

    const IapGemData* Get(TheEnumManager::IAP_GEMPACKAGE _packindex) const;
    const IapGemData* Get(int _index) const;  // nullptr outside the list
  };

  struct VIPDataManager {
    std::vector<const VipData*> LIST_ITEM;

    const VipData* Get(TheEnumManager::VIP _vip) const;
  };

  struct ExplosionEffectUI {
    eng::TemplatePath objEffectGold;
    eng::TemplatePath objEffectGem;
    eng::TemplatePath objEffectEnergy;
    eng::TemplatePath objFirework;
    // Shows a burst with its sound. The catalog sits below the UI and audio layers, so
    // the layer that owns the canvas and the sound player installs it; unset, a call
    // does nothing.
    std::function<void(const eng::TemplatePath& effect, std::string_view sound)> player;

    template <class V>
    void Fields(V& v) {
      v("objEffectGold", objEffectGold);
      v("objEffectGem", objEffectGem);
      v("objEffectEnergy", objEffectEnergy);
      v("objFirework", objFirework);
    }
    void ExplosionGold() const { Play(objEffectGold, "sfx_coin"); }
    void ExplosionGem() const { Play(objEffectGem, "sfx_coin"); }
    void ExplosionEnergy() const { Play(objEffectEnergy, "sfx_coin"); }
    void ExplosionFirework() const { Play(objFirework, "sfxFirework"); }

   private:
    void Play(const eng::TemplatePath& effect, std::string_view sound) const {
      if (player) player(effect, sound);
    }
  };

  TowerManager thisTowerManager;
  EnemyManager thisEnemyManager;
  BossManager thisBossManager;
  TowerLevelSpriteManager thisTowerLevelSpriteManager;
  StartSpriteManager thisStartSpriteManager;
  PowerUpManager thisPowerUpManager;
  DailyGiftDataManager thisDailyGiftDataManager;
  TowerUpgradeItemManager thisTowerUpgradeItemManager;
  UpgradeDataManager thisUpgradeDataManager;
  MissionManager thisMissionManager;
  IapDataManager thisIapDataManager;
  VIPDataManager thisVIPDataManager;
  ExplosionEffectUI thisExplosionEffectUI;

  // The authored part: entries with their templates and icons, badges and star sprites.
  template <class V>
  void Fields(V& v) {
    v("thisTowerManager", thisTowerManager);
    v("thisEnemyManager", thisEnemyManager);
    v("thisBossManager", thisBossManager);
    v("thisTowerLevelSpriteManager", thisTowerLevelSpriteManager);
    v("thisStartSpriteManager", thisStartSpriteManager);
    v("thisExplosionEffectUI", thisExplosionEffectUI);
  }

  // Where the record files live, relative to the content folder.
  static constexpr std::string_view kFolder = "catalog/";

 protected:
  // Registers, survives scene loads, loads the record files and links the entries.
  void Awake() override;

 private:
  void LoadRecords();

  // Owners of the loaded records; the lists above point into them.
  std::vector<std::shared_ptr<const void>> records_;
};
