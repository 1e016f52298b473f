#pragma once
#include <vector>

#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "data/TheUnitManager.h"
#include "engine/Fields.h"

class Road;
namespace eng {
class ContentErrors;
class ObjectTemplate;
}  // namespace eng

// The level driver at the root of a level template. Its children are the map picture
// (first), the roads and the tower sites; the level's authored numbers sit in
// thisLevelConfig.
class TheLevel : public MySingleton<TheLevel> {
 public:
  using STAR = TheEnumManager::STAR;
  using ENEMIES = TheEnumManager::ENEMIES;
  using KIND_OF_ENEMY = TheEnumManager::KIND_OF_ENEMY;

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
        v("iPlayerHeart", iPlayerHeart, {.min = 1});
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
      v("iIndexOfLevel", iIndexOfLevel, {.min = 0});
      v("fDifficuftValue_Easy", fDifficuftValue_Easy, {.min = 0});
      v("fDifficuftValue_Normal", fDifficuftValue_Normal, {.min = 0});
      v("fDifficuftValue_Hard", fDifficuftValue_Hard, {.min = 0});
      v("iContainSpecialEnemy", iContainSpecialEnemy);
      v("isLastLevel", isLastLevel);
      v("iNumberOfWave", iNumberOfWave, {.min = 1});
      v("iNumberEnemyOfSubWave", iNumberEnemyOfSubWave, {.min = 1});
      v("LIST_MODE_CONFIG", LIST_MODE_CONFIG);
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
    std::vector<Road*> LIST_ROAD;

    void Add(Road* _road);
    // A uniformly drawn road of the kind, or nullptr when the level has none.
    Road* GetRoad(KIND_OF_ENEMY __kindOfRoad) const;
  };

  LevelConfig thisLevelConfig;
  RoadManager thisRoadManager;

  template <class V>
  void Fields(V& v) {
    v("thisLevelConfig", thisLevelConfig);
  }

  // Authoring entry points of the configuration.
  void AutoSetSoundToList() { thisLevelConfig.AutoConfig(); }
  void AutoConfigListEnemy() { thisLevelConfig.ConfigListEnemyForThisLevel(); }

  // Level checks across the template: every road has two points or more, and every
  // enemy kind of the level (the boss too) has a road of its kind.
  static void CheckTemplate(const eng::ObjectTemplate& t, eng::ContentErrors& e);
};
