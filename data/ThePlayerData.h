#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/TheEnumManager.h"
#include "data/TimeManager.h"

class EnemyData;

// Everything the game remembers about the player. Fields are public and read and written
// directly by screens and battle code; the save file stores them in declaration order.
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

  class LevelStarManager {
   public:
    struct LevelStar {
      int iWhiteStar = 0;
      int iBlueStar = 0;
      int iYellowStar = 0;
      // Position in the live profile's list, or -1 when this record is not in it.
      int iLevelIndex() const;
    };
    std::deque<LevelStar> LIST_LEVEL_STAR;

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
    };
    std::deque<UnitData> LIST_UNIT_DATA;

    // Every power-up starts with 2 in stock: the first query adds its record.
    UnitData& Get(POWER_UP _powerup);
  };

  class TowerUpgradeItemData {
   public:
    struct UnitItemData {
      TOWER eTower{};
      TOWER_UPGRADE_ITEMS eItem{};
      bool isActived = false;
    };
    std::deque<UnitItemData> LIST_UNIT_DATA;

    bool isActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item);
    void SetActived(TOWER _tower, TOWER_UPGRADE_ITEMS _item, bool _actived);

   private:
    UnitItemData* Find(TOWER _tower, TOWER_UPGRADE_ITEMS _item);
  };

  class DailyGiftManager {
   public:
    int iIndexRecived = 0;
    TimeManager::TimeData thisRecviedTimeData;

    bool isRecived(int _indexDaily) const { return iIndexRecived >= _indexDaily; }
    // Strictly the next day, and only once the network date has moved past the last one.
    bool isGiftIsReadyToGet(int _indexDaily) const;
  };

  class UpgradeManager {
   public:
    std::vector<UPGRADE> LIST_UPGRADE_ACTIVED;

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
  };

  class TheMissionDataManager {
   public:
    std::vector<std::string> LIST_RECEIVED_MISSION;

    bool isReceived(const std::string& _missionID) const;
    void Add(const std::string& _missionID);
    void Remove(const std::string& _missionID);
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
};
