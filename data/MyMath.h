#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/TheEnumManager.h"
#include "data/TheLevelConfig.h"
#include "engine/Vec2.h"

class EnemyData;
namespace eng {
class ObjectTemplate;
}

// The game's formulas. The battle ones run during battles; the authoring ones fill a level
// template's configuration and only the level generator calls them. Every float-to-int
// conversion truncates toward zero.
class MyMath {
 public:
  using STAR = TheEnumManager::STAR;

  // Squared distances, boundary included.
  static bool InRange(eng::Vec2 _from, eng::Vec2 _to, float _range) {
    return (_from - _to).sqrMagnitude() <= _range * _range;
  }
  static float GetDistance(eng::Vec2 _from, eng::Vec2 _to) {
    return eng::Vec2::Distance(_from, _to);
  }

  // The level template "Levels/Level_<n>"; null when it does not load.
  static std::shared_ptr<const eng::ObjectTemplate> GetLevelPrefab(int _indexLevel);

  static int ConfigNumberOfSubWave(int _indexWave);

  // Hit points of an enemy about to enter the map: the level's easy, normal or hard
  // multiplier by how far the waves have come (waveFactor = wave index / waves), then a
  // reduction on the first six levels.
  static int GetEnemyHp(float waveFactor, STAR mode, int levelIndex, float easy, float normal,
                        float hard, int _baseHp);

  static int GetStar(int _originalHeart, int _currentHeart);
  static int GetSroce(STAR _start, int _numberStar);

  // Authoring: waves, gifts, hearts and coins of a level. Mode is any record with the
  // fields of a level's mode entry (eStar, iPlayerHeart, iPlayerCoin, iGift*).
  static int iConfigNumberOfWave(int _indexOfLevel) {
    return int(float(_indexOfLevel * _indexOfLevel) / 70) + 15;
  }
  template <class Mode>
  static void ConfigLevelGift(Mode& _modeLvl) {
    int s = int(_modeLvl.eStar);
    if (s < 0 || s > 2) return;
    _modeLvl.iGiftGem = 130 + 65 * s;
    _modeLvl.iGiftGold = 1300 + 650 * s;
    _modeLvl.iGiftEnergy = s == 0 ? 15 : s == 1 ? 22 : 30;
  }
  template <class Mode>
  static void ConfigLevelHeart(Mode& _modeLvl) {
    int s = int(_modeLvl.eStar);
    if (s >= 0 && s <= 2) _modeLvl.iPlayerHeart = 15;
  }
  template <class Mode>
  static void ConfigLevelCoin(int _indexOfLevel, int _numberOfWave, Mode& _modeLvl) {
    const TheLevelConfig& config = TheLevelConfig::Current();
    _modeLvl.iPlayerCoin =
        std::clamp(LevelCoin(_indexOfLevel, _numberOfWave), config.iMIN_OF_ORIGINAL_COIN(),
                   std::max(config.iMIN_OF_ORIGINAL_COIN(), config.iMAX_OF_ORIGINAL_COIN()));
  }
  // The level's enemy kinds: a first kind for the opening sub-wave, then random kinds
  // (repeats allowed, no bosses) from the catalog registry; empty without a registry.
  static std::vector<const EnemyData*> GetListConfigKindOfEnemyForLevel(int _indexLevel);

 private:
  // Before the clamp: early levels get half as much again.
  static int LevelCoin(int _indexOfLevel, int _numberOfWave) {
    return _indexOfLevel > 4 ? 12 * _numberOfWave : int(12.0f * float(_numberOfWave) * 1.5f);
  }
};
