#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TheEnumManager.h"
#include "data/TimeManager.h"
#include "engine/Fields.h"

class EnemyData;

// Everything the game remembers about the player. Fields are public and read and written
// directly by screens and battle code. Each record declares its saved fields once, in
// declaration order, with the range a loaded value is held to (engine/Fields.h); the save
// file is written and read through those declarations (ThePlayerDataXml).
//
// Lists that grow lazily are deques: a record returned by a lookup stays valid when a
// later lookup appends another one.
class ThePlayerData {
 public:
  using STAR = TheEnumManager::STAR;
  using POWER_UP = TheEnumManager::POWER_UP;
  using TOWER = TheEnumManager::TOWER;
  using TOWER_UPGRADE_ITEMS = TheEnumManager::TOWER_UPGRADE_ITEMS;
  using UPGRADE = TheEnumManager::UPGRADE;
  using VIP = TheEnumManager::VIP;

  // A saved value reached through a getter and a setter instead of a member.
  template <class T>
  struct Property {
    std::function<T()> get;
    std::function<void(T)> set;
  };

  // Bounds of loaded values: no currency, counter or score reaches a sum that overflows
  // when a battle adds to it.
  static constexpr double kMaxAmount = 1'000'000'000;
  static constexpr eng::FieldInfo kAmount{.min = 0, .max = kMaxAmount};
  static constexpr size_t kMaxMissions = 1000;
  // Levels in the campaign, which bounds the current level and the star list; the data
  // manager sets it from the content at start-up.
  static int iCAMPAIGN_LEVELS();
  static void iCAMPAIGN_LEVELS(int value);
  static constexpr int kMaxCampaignLevels = 1000;

  class LevelStarManager {
   public:
    struct LevelStar {
      int iWhiteStar = 0;
      int iBlueStar = 0;
      int iYellowStar = 0;
      // Position in the live profile's list, or -1 when this record is not in it.
      int iLevelIndex() const;

      template <class V>
      void Fields(V& v) {
        v("iWhiteStar", iWhiteStar, {.min = 0, .max = 3});
        v("iBlueStar", iBlueStar, {.min = 0, .max = 3});
        v("iYellowStar", iYellowStar, {.min = 0, .max = 3});
      }
    };
    std::deque<LevelStar> LIST_LEVEL_STAR;

    template <class V>
    void Fields(V& v) {
      v("LIST_LEVEL_STAR", LIST_LEVEL_STAR, {.maxCount = size_t(iCAMPAIGN_LEVELS())});
    }

    void Init() {}
    LevelStar* Get(int _lvl);
    const LevelStar* Get(int _lvl) const;
    // A first win (_lvl at or past the count) appends; a replay only ever raises.
    void Set(STAR _star, int _lvl, int _st);
    int iTotalCompletedLevel() const { return static_cast<int>(LIST_LEVEL_STAR.size()); }
    int iTotalWhiteStar() const;
    int iTotalBlueStar() const;
    int iTotalYellowStar() const;
  };

  class PowerupData {
   public:
    struct UnitData {
      POWER_UP ePowerUp{};
      int iValue = 2;
      int iUsedValue = 0;

      template <class V>
      void Fields(V& v) {
        v("ePowerUp", ePowerUp);
        v("iValue", iValue, kAmount);
        v("iUsedValue", iUsedValue, kAmount);
      }
    };
    std::deque<UnitData> LIST_UNIT_DATA;

    template <class V>
    void Fields(V& v) {
      v("LIST_UNIT_DATA", LIST_UNIT_DATA, {.maxCount = size_t(eng::EnumCount<POWER_UP>())});
    }

    // Every power-up starts with 2 in stock: the first query adds its record.
    UnitData& Get(POWER_UP _powerup);
  };

  class TowerUpgradeItemData {
   public:
    struct UnitItemData {
      TOWER eTower{};
      TOWER_UPGRADE_ITEMS eItem{};
      bool isActived = false;

      template <class V>
      void Fields(V& v) {
        v("eTower", eTower);
        v("eItem", eItem);
        v("isActived", isActived);
      }
    };
    std::deque<UnitItemData> LIST_UNIT_DATA;

    template <class V>
    void Fields(V& v) {
      v("LIST_UNIT_DATA", LIST_UNIT_DATA,
        {.maxCount = size_t(eng::EnumCount<TOWER>() * eng::EnumCount<TOWER_UPGRADE_ITEMS>())});
    }

    bool isActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item);
    void SetActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item, bool _actived);

   private:
    UnitItemData* Find(TOWER _tower, TOWER_UPGRADE_ITEMS _item);
  };

  class DailyGiftManager {
   public:
    int iIndexRecived = 0;
    TimeManager::TimeData thisRecviedTimeData;

    template <class V>
    void Fields(V& v) {
      v("iIndexRecived", iIndexRecived, {.min = 0, .max = 10000});
      v("thisRecviedTimeData", thisRecviedTimeData);
    }

    bool isRecived(int _indexDaily) const { return iIndexRecived >= _indexDaily; }
    // Strictly the next day, and only once the network date has moved past the last one.
    bool isGiftIsReadyToGet(int _indexDaily) const;
  };

  class UpgradeManager {
   public:
    std::vector<UPGRADE> LIST_UPGRADE_ACTIVED;

    template <class V>
    void Fields(V& v) {
      v("LIST_UPGRADE_ACTIVED", LIST_UPGRADE_ACTIVED,
        {.maxCount = size_t(eng::EnumCount<UPGRADE>())});
    }

    void Add(UPGRADE _upgrade);
    void Remove(UPGRADE _upgrade);
    bool isContain(UPGRADE _upgrade) const;
  };

  class TheStatistical {
   public:
    int _iCountKilledEnemy = 0;
    int _iCountMissedEnemy = 0;
    int _iCountKilledBoss = 0;
    int _iCountKilledInfantry = 0;
    int _iCountKilledAirforce = 0;
    int _iCountKilledTank = 0;
    int _iCountKilledCar = 0;

    // The setters of the two kill counts unlock the achievement of a threshold they land on.
    int iENEMIES_DEFEATED() const { return _iCountKilledEnemy; }
    void iENEMIES_DEFEATED(int value);
    int iBOSS_DEFEATED() const { return _iCountKilledBoss; }
    void iBOSS_DEFEATED(int value);
    int COUNT_MISSED_ENEMY() const { return _iCountMissedEnemy; }
    void COUNT_MISSED_ENEMY(int value) { _iCountMissedEnemy = value; }

    void KilledEnemy(const EnemyData& _enemy);
    void MissedEnemy(const EnemyData& _enemy);

    template <class V>
    void Fields(V& v) {
      v("_iCountKilledEnemy", _iCountKilledEnemy, kAmount);
      v("_iCountMissedEnemy", _iCountMissedEnemy, kAmount);
      v("_iCountKilledBoss", _iCountKilledBoss, kAmount);
      v("_iCountKilledInfantry", _iCountKilledInfantry, kAmount);
      v("_iCountKilledAirforce", _iCountKilledAirforce, kAmount);
      v("_iCountKilledTank", _iCountKilledTank, kAmount);
      v("_iCountKilledCar", _iCountKilledCar, kAmount);
      // The same counts again, read through the setters so that a count on a threshold
      // reports its achievement once more.
      Property<int> enemies{[this] { return iENEMIES_DEFEATED(); },
                            [this](int x) { iENEMIES_DEFEATED(x); }};
      Property<int> bosses{[this] { return iBOSS_DEFEATED(); },
                           [this](int x) { iBOSS_DEFEATED(x); }};
      Property<int> missed{[this] { return COUNT_MISSED_ENEMY(); },
                           [this](int x) { COUNT_MISSED_ENEMY(x); }};
      v("iENEMIES_DEFEATED", enemies);
      v("iBOSS_DEFEATED", bosses);
      v("COUNT_MISSED_ENEMY", missed);
    }
  };

  class TheVipDataManager {
   public:
    std::vector<VIP> LIST_ACTIVED_VIP_DATA;  // in activation order

    bool isVIP() const { return !LIST_ACTIVED_VIP_DATA.empty(); }
    bool isActived(VIP _vip) const;
    void SetActive(VIP _vip);
    void Remove(VIP _vip);
    // The most recently activated tier; callers test isVIP first.
    VIP eCurrentVip() const { return LIST_ACTIVED_VIP_DATA.back(); }

    template <class V>
    void Fields(V& v) {
      v("LIST_ACTIVED_VIP_DATA", LIST_ACTIVED_VIP_DATA,
        {.maxCount = size_t(eng::EnumCount<VIP>())});
    }
  };

  class TheMissionDataManager {
   public:
    std::vector<std::string> LIST_RECEIVED_MISSION;

    bool isReceived(const std::string& _missionID) const;
    void Add(const std::string& _missionID);
    void Remove(const std::string& _missionID);

    template <class V>
    void Fields(V& v) {
      v("LIST_RECEIVED_MISSION", LIST_RECEIVED_MISSION, {.maxCount = kMaxMissions});
    }
  };

  int iPlayingTime = 0;
  bool isAutoSave = true;
  bool bSoundMuted = false;
  bool bMusicMuted = false;
  bool isVibration = false;
  bool isStatingGameGift = false;
  std::string strPLAYER_NAME = "Player";
  std::optional<std::string> strPlayerCountry;
  int iPlayerGem = 0;
  int iPlayerGold = 0;
  int iPlayerEnergy = 0;
  int iPlayerScore = 0;
  bool isCompletedGame = false;
  int iCurrentLevel = 0;
  STAR eStarMode = STAR::white;
  LevelStarManager thisLevelStarManager;
  PowerupData thisPowerupData;
  DailyGiftManager thisDailyGiftManager;
  TowerUpgradeItemData thisTowerUpgradeItemData;
  UpgradeManager thisUpgradeDataManager;
  TheStatistical thisGameStatistic;
  TheVipDataManager thisTheVipDataManager;
  TheMissionDataManager thisTheMissionDataManager;

  bool IS_FIRSTTME() const { return iPlayingTime == 0; }
  // The first-time values of a brand-new player; a profile already played is left alone.
  void Init();

  // Required: what every saved profile holds, so that a file without it is damaged rather
  // than a new player.
  template <class V>
  void Fields(V& v) {
    v("iPlayingTime", iPlayingTime, {.min = 0, .max = kMaxAmount});
    v("isAutoSave", isAutoSave);
    v("bSoundMuted", bSoundMuted);
    v("bMusicMuted", bMusicMuted);
    v("isVibration", isVibration);
    v("isStatingGameGift", isStatingGameGift);
    v("strPLAYER_NAME", strPLAYER_NAME);
    v("strPlayerCountry", strPlayerCountry);
    v("iPlayerGem", iPlayerGem, {.min = 0, .max = kMaxAmount, .required = true});
    v("iPlayerGold", iPlayerGold, {.min = 0, .max = kMaxAmount, .required = true});
    v("iPlayerEnergy", iPlayerEnergy, {.min = 0, .max = kMaxAmount, .required = true});
    v("iPlayerScore", iPlayerScore, kAmount);
    v("isCompletedGame", isCompletedGame);
    v("iCurrentLevel", iCurrentLevel,
      {.min = 0, .max = double(iCAMPAIGN_LEVELS() - 1), .required = true});
    v("eStarMode", eStarMode);
    v("thisLevelStarManager", thisLevelStarManager, {.required = true});
    v("thisPowerupData", thisPowerupData);
    v("thisDailyGiftManager", thisDailyGiftManager);
    v("thisTowerUpgradeItemData", thisTowerUpgradeItemData);
    v("thisUpgradeDataManager", thisUpgradeDataManager);
    v("thisGameStatistic", thisGameStatistic);
    v("thisTheVipDataManager", thisTheVipDataManager);
    v("thisTheMissionDataManager", thisTheMissionDataManager);
  }

  // Brings every value into its declared range and every list within its declared length,
  // as a loaded profile must be before the game uses it; one line per field that changed,
  // naming it.
  std::vector<std::string> ClampToRanges();
};
