/*
 * Turns level and wave numbers into sub-wave counts, enemy hit points, star ratings, scores and
 * enemy line-ups. The battle and scoring formulas are stepped tables that depend only on their
 * arguments. The line-up instead draws at random from the registry of TheUnitManager, so two calls
 * for one level can differ.
 */
#include "data/MyMath.h"

#include "data/EnemyData.h"
#include "data/TheUnitManager.h"
#include "engine/Random.h"
#include "engine/resources/Resources.h"

std::shared_ptr<const eng::ObjectTemplate> MyMath::GetLevelPrefab(int _indexLevel) {
  return eng::Resources::LoadTemplate("Levels/Level_" + std::to_string(_indexLevel));
}

int MyMath::ConfigNumberOfSubWave(int _indexWave) {
  if (_indexWave <= 2) return 1;
  if (_indexWave <= 4) return 2;
  if (_indexWave <= 6) return 3;
  if (_indexWave <= 10) return 5;
  if (_indexWave <= 15) return 6;
  if (_indexWave <= 20) return 7;
  return 9;
}

int MyMath::GetEnemyHp(float waveFactor, STAR mode, int levelIndex, float easy, float normal,
                       float hard, int _baseHp) {
  float c = 0, b = 0;
  switch (mode) {
    case STAR::yellow:
      c = 0.35f, b = 0.3f;
      break;
    case STAR::blue:
      c = 0.4f, b = 0.35f;
      break;
    case STAR::white:
      if (levelIndex < 30)
        c = 0.5f, b = 0.3f;
      else
        c = 0.4f, b = 0.4f;
      break;
  }
  // The bounds c and c + b split the waves: on yellow, a waveFactor of 0.5 lies between 0.35 and
  // 0.65 and takes normal. A mode outside the switch leaves both at 0, so a factor above 0 takes
  // hard.
  float multiplier = waveFactor <= c ? easy : waveFactor <= c + b ? normal : hard;
  int hp = int(multiplier * float(_baseHp));
  static constexpr float kEarly[] = {0.4f, 0.45f, 0.5f, 0.6f, 0.7f, 0.8f};
  // The value was already cut to an int once: a base of 3 times 1.5 gives 4, and at level index 4
  // the 0.7 makes 2.8, returned as 2.
  if (levelIndex >= 0 && levelIndex < int(std::size(kEarly)))
    hp = int(float(hp) * kEarly[levelIndex]);
  return hp;
}

int MyMath::GetStar(int _originalHeart, int _currentHeart) {
  float r = float(_currentHeart) / float(_originalHeart);
  // The upper bound is strict: of 20 hearts, 19 left earn 3 stars, 18 earn 2, and 9 earn 1, as do
  // 0.
  return r > 0.9f ? 3 : r >= 0.5f ? 2 : 1;
}

int MyMath::GetSroce(STAR _start, int _numberStar) {
  switch (_start) {
    case STAR::white:
      return _numberStar * 1000;
    case STAR::blue:
      return _numberStar * 3000;
    case STAR::yellow:
      return _numberStar * 8000;
  }
  return 0;
}

std::vector<const EnemyData*> MyMath::GetListConfigKindOfEnemyForLevel(int _indexLevel) {
  std::vector<const EnemyData*> list;
  const TheUnitManager* units = TheUnitManager::GetInstance();
  if (!units) return list;
  const TheUnitManager::EnemyManager& enemies = units->thisEnemyManager;
  auto data = [&](TheEnumManager::ENEMIES e) {
    const auto* entry = enemies.Get(e);
    return entry ? entry->thisData : nullptr;
  };
  int i = _indexLevel;
  int n = i < 6 ? 3 : i <= 10 ? 5 : i <= 20 ? 7 : i <= 30 ? 9 : i <= 40 ? 10 : 12;

  int first = eng::Random::Range(0, 100);
  list.push_back(data(first <= 49   ? TheEnumManager::ENEMIES::sodier_1
                      : first <= 80 ? TheEnumManager::ENEMIES::sprider
                                    : TheEnumManager::ENEMIES::robot_1));

  bool anyNonBoss = std::any_of(enemies.LIST_ENEMY.begin(), enemies.LIST_ENEMY.end(),
                                [](const auto& e) { return e.thisData && !e.thisData->isBoss; });
  if (!anyNonBoss) return list;  // the draw below would never end
  for (int k = 0; k < n; ++k) {
    const EnemyData* pick = nullptr;
    // Redraws past bosses and entries without data, so they cost extra draws but leave the list at
    // n picks after the first kind.
    while (!pick) {
      const auto* entry = enemies.Get(eng::Random::Range(0, enemies.iTotalEnemy()));
      if (entry && entry->thisData && !entry->thisData->isBoss) pick = entry->thisData;
    }
    list.push_back(pick);
  }
  return list;
}
