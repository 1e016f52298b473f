#pragma once
#include <memory>
#include <vector>

#include "battle/shared/BattleEnums.h"
#include "battle/shared/LevelContext.h"
#include "battle/shared/ThePlayer.h"
#include "core/TheEnumManager.h"
#include "data/TheUnitManager.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"

class Enemy;
class Road;
class RoadPath;
namespace eng {
class ContentErrors;
class ObjectTemplate;
}  // namespace eng

// The level driver at the root of a level template. Its children are the map picture
// (first), the roads and the tower sites; the level's authored numbers sit in
// thisLevelConfig.
class TheLevel : public LevelContext, public BattleEnums {
 public:
  static TheLevel* GetInstance() { return static_cast<TheLevel*>(LevelContext::GetInstance()); }

  class LevelConfig {
   public:
    class ModeConfig {
     public:
      STAR eStar = STAR::white;
      int iPlayerHeart = 0;
      int iPlayerCoin = 0;
      int iGiftGem = 0;
      int iGiftGold = 0;
      int iGiftEnergy = 0;

      template <class V>
      void Fields(V& v) {
        v("eStar", eStar);
        v("iPlayerHeart", iPlayerHeart, {.min = 1, .max = 1000});
        v("iPlayerCoin", iPlayerCoin, {.min = 0});
        v("iGiftGem", iGiftGem, {.min = 0});
        v("iGiftGold", iGiftGold, {.min = 0});
        v("iGiftEnergy", iGiftEnergy, {.min = 0});
      }

      STAR eSTAR() const { return eStar; }
      void eSTAR(STAR value) { eStar = value; }
      // With the VIP bonuses of the active tiers; the stored values never change.
      int iHEART() const;
      void iHEART(int value) { iPlayerHeart = value; }
      int iCOIN() const;
      void iCOIN(int value) { iPlayerCoin = value; }
      int iGIFT_GEM() const { return iGiftGem; }
      int iGIFT_GOLD() const { return iGiftGold; }
      int iGIFT_ENERGY() const { return iGiftEnergy; }
    };

    int iIndexOfLevel = 0;
    float fDifficuftValue_Easy = 1;
    float fDifficuftValue_Normal = 1;
    float fDifficuftValue_Hard = 1;
    bool iContainSpecialEnemy = false;
    bool isLastLevel = false;
    int iNumberOfWave = 15;
    int iNumberEnemyOfSubWave = 20;
    std::vector<ModeConfig> LIST_MODE_CONFIG;
    // The boss is a catalog kind like the other enemies: its template, road kind and
    // boss flag all come from the catalog entry, so a level cannot name a template that
    // disagrees with its record.
    bool hasBoss = false;
    ENEMIES thisBOSS = ENEMIES::boss_tank_tiger;
    std::vector<ENEMIES> LIST_ENEMIES_CONFIG;  // entry 0 opens the first wave

    template <class V>
    void Fields(V& v) {
      v("iIndexOfLevel", iIndexOfLevel, {.min = 0, .max = 999});
      v("fDifficuftValue_Easy", fDifficuftValue_Easy, {.min = 0});
      v("fDifficuftValue_Normal", fDifficuftValue_Normal, {.min = 0});
      v("fDifficuftValue_Hard", fDifficuftValue_Hard, {.min = 0});
      v("iContainSpecialEnemy", iContainSpecialEnemy);
      v("isLastLevel", isLastLevel);
      v("iNumberOfWave", iNumberOfWave, {.min = 1, .max = 100});
      v("iNumberEnemyOfSubWave", iNumberEnemyOfSubWave, {.min = 1, .max = 200});
      v("LIST_MODE_CONFIG", LIST_MODE_CONFIG, {.maxCount = 3});
      v("hasBoss", hasBoss);
      v("thisBOSS", thisBOSS);
      v("LIST_ENEMIES_CONFIG", LIST_ENEMIES_CONFIG);
    }
    // Checks against the catalog's enemy records, when they load.
    void Validate(eng::ContentErrors& e) const;

    int iNUMBER_OF_WAVE() const { return iNumberOfWave; }
    void iNUMBER_OF_WAVE(int value) { iNumberOfWave = value; }
    int iNUMBER_ENEMY_OF_SUB_WAVE() const { return iNumberEnemyOfSubWave; }
    void iNUMBER_ENEMY_OF_SUB_WAVE(int value) { iNumberEnemyOfSubWave = value; }

    float fDIF_EASY() const { return fDifficuftValue_Easy; }
    float fDIF_NORMAL() const { return fDifficuftValue_Normal; }
    float fDIF_HARD() const { return fDifficuftValue_Hard; }
    // The multiplier of a mode; of the profile's mode without an argument.
    float fDIFFICUFT_VALUE(STAR _mode) const;
    float fDIFFICUFT_VALUE() const;

    // First entry for the mode, in list order, or nullptr.
    const ModeConfig* GetModeConfig(STAR _star) const;
    const ModeConfig* CURRENT_MODE() const;
    // The boss's catalog entry; nullptr without a boss or a catalog.
    const TheUnitManager::EnemyManager::Enemy* BOSS() const;

    // A uniformly drawn kind of the list; the first kind of all for an empty list.
    ENEMIES GetRandomEnemyInList() const;

    // Authoring: waves and the mode entries from the level index, and the enemy list
    // drawn from the catalog registry. Only the level generator calls them.
    void AutoConfig();
    void ConfigListEnemyForThisLevel();
  };

  // The level's roads; each adds itself on its first frame.
  class RoadManager {
   public:
    std::vector<Road*> LIST_ROAD;  // children of the level, gone with it

    void Add(Road* _road);
    // A uniformly drawn road of the kind, or nullptr when the level has none.
    Road* GetRoad(KIND_OF_ENEMY __kindOfRoad) const;
  };

  // One enemy kind on one road; every sub-wave of a wave is launched together.
  class SubWave {
   public:
    ENEMIES eEnemies{};
    int iCountNumber = 0;      // spawned so far
    int iSpecialEnemyNum = 0;  // the last quota - 1 enemies are special
    float fTimeDelay = 1.5f;
    Road* thisRoad = nullptr;  // a child of the level, gone with it
    bool _isLoading = false;
    int iTypeCount = 0;  // place inside the current group of the grouped rhythms

    // The kind's catalog group; soldier without a catalog.
    ENEMY_GROUP eEnemyGroup() const;
    int iNumber() const;  // enemies of every sub-wave, from the level configuration
    bool isComplete() const { return iCountNumber == iNumber(); }
    bool IS_LOADING() const { return _isLoading; }

    void Init();  // picks the road of the kind and bounds the special quota
    void Load();  // starts spawning, as a routine of the level driver
    // 1: one enemy every fTimeDelay; 2 and 3: groups of five or ten.
    eng::Routine IeLoad(int _type);
    void Stop() { _isLoading = false; }
  };

  class Wave {
   public:
    int iIndexWave = 0;
    std::vector<SubWave> LIST_SUB_WAVE;
    int iNumberOfSubWave = 0;
    bool isLastWave = false;

    bool isFirstWave() const { return iIndexWave == 0; }
    void Init(int _indexWave);
    // Launches every sub-wave (and the boss with the last wave); ignored without hearts.
    void Load();
    bool isComplete() const;
    bool isLoading() const;
    void Stop();
  };

  class WaveManager {
   public:
    std::vector<Wave> LIST_WAVE;
    Wave* _currentWave = nullptr;  // in LIST_WAVE

    void Init();
    // Clamped into the waves; nullptr before the schedule is built.
    Wave* Get(int _index);
    Wave* CURRENT_WAVE() const { return _currentWave; }
    // Announces the wave: a road button on the road of each of its sub-waves.
    void CURRENT_WAVE(Wave* value);
    float fCURRENT_WAVE_FACTOR() const;
    void ConfigWave(int) {}
  };

  class EnemyPooler {
   public:
    class UnitEnemy {
     public:
      ENEMIES eEnemies{};
      std::vector<Enemy*> LIST;  // clones under the level, gone with it
      int iTotal = 10;

      void Init();
      // The first free enemy (hit points 0), or a new inactive clone when all are in use;
      // nullptr when the kind's template does not load.
      Enemy* Get();

     private:
      Enemy* AddClone();
    };

    std::vector<std::unique_ptr<UnitEnemy>> LIST_UNIT_ENEMY;

    void Init(const std::vector<ENEMIES>& _list);
    UnitEnemy* Get(ENEMIES _enemey);
  };

  LevelConfig thisLevelConfig;
  RoadManager thisRoadManager;
  WaveManager thisWaveManager;
  EnemyPooler thisEnemyPooler;
  std::unique_ptr<ThePlayer> thisPlayer;  // created on the first frame

  template <class V>
  void Fields(V& v) {
    v("thisLevelConfig", thisLevelConfig);
  }

  STAR eSTAR_MODE() const;
  float EnemyDifficulty() const override { return thisLevelConfig.fDIFFICUFT_VALUE(); }
  int EnemyHp(int _baseHp) const override;
  ThePlayer* Wallet() const override { return thisPlayer.get(); }
  eng::SpritePath sprMAP() const;  // the map picture on the first child
  eng::Vec2 vBgSize() const;       // world size of the map picture
  int iCurrentLevel() const;
  bool IS_COMPLETE() const { return false; }
  bool IS_WIN() const { return false; }
  bool IS_GAMEOVER() const { return false; }

  void ConfigWave() { thisWaveManager.Init(); }
  void HandleOnEnemyDetroyed(Enemy* _enemy);
  void AutoConfigWave() {}

  // Authoring entry points of the configuration.
  void AutoSetSoundToList() { thisLevelConfig.AutoConfig(); }
  void AutoConfigListEnemy() { thisLevelConfig.ConfigListEnemyForThisLevel(); }

  // Level checks across the template: every road has two points or more, and every
  // enemy kind of the level (the boss too) has a road of its kind.
  static void CheckTemplate(const eng::ObjectTemplate& t, eng::ContentErrors& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};
