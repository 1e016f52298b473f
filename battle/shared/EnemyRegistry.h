#pragma once
#include <algorithm>
#include <concepts>
#include <vector>

#include "audio/TheAudioManager.h"
#include "core/TheEnumManager.h"
#include "engine/Vec2.h"

// What the registry reads of an enemy. Enemy provides these; the registry is a template so
// that it compiles without Enemy's definition and can be tested with a small stand-in.
template <class E>
concept RegistryEnemy = requires(const E& e) {
  { e.IS_ALIVE() } -> std::convertible_to<bool>;  // hit points above 0
  { e.eEnemyGroup() } -> std::same_as<TheEnumManager::ENEMY_GROUP>;
  { e.eKindOfEnemy() } -> std::same_as<TheEnumManager::KIND_OF_ENEMY>;
  { e.POS() } -> std::convertible_to<eng::Vec2>;
};

// The enemies alive on the map, in registration order and split by group for the towers'
// target filters. It also runs the engine-noise loop of each vehicle group: playing while
// at least one enemy of the group is registered.
template <class E>
class EnemyRegistry {
 public:
  using ENEMY_GROUP = TheEnumManager::ENEMY_GROUP;
  using SOUND_BG = TheAudioManager::SoundManager::SOUND_BG;

  // Raw for speed (every tower reads them every frame): an enemy leaves on its death, its
  // exit and its destruction, so no entry outlives its enemy.
  std::vector<E*> LIST_ENEMY_ON_GAMEPLAY;
  std::vector<E*> LIST_AIRFORCE_ENEMY;
  std::vector<E*> LIST_INFANTRY_ENEMY;  // soldiers, cars and tanks
  int iCountAirforceEnemy = 0;
  int iCountCarEnemy = 0;
  int iCountTankEnemy = 0;
  float fDistance = 0;

  int iTOTAL_ALIVE_ENEMY() const { return int(LIST_ENEMY_ON_GAMEPLAY.size()); }

  // Dead or already listed enemies are ignored.
  void Add(E* _enemy) {
    static_assert(RegistryEnemy<E>);
    if (!_enemy || !_enemy->IS_ALIVE() || Contains(LIST_ENEMY_ON_GAMEPLAY, _enemy)) return;
    LIST_ENEMY_ON_GAMEPLAY.push_back(_enemy);
    switch (_enemy->eEnemyGroup()) {
      case ENEMY_GROUP::car:
        LIST_INFANTRY_ENEMY.push_back(_enemy);
        ++iCountCarEnemy;
        TheAudioManager::SoundManager::Loop(SOUND_BG::car_enerby_bg, true);
        break;
      case ENEMY_GROUP::plane:
        LIST_AIRFORCE_ENEMY.push_back(_enemy);
        ++iCountAirforceEnemy;
        TheAudioManager::SoundManager::Loop(SOUND_BG::plane_energy_bg, true);
        break;
      case ENEMY_GROUP::tank:
        LIST_INFANTRY_ENEMY.push_back(_enemy);
        ++iCountTankEnemy;
        TheAudioManager::SoundManager::Loop(SOUND_BG::tank_energy_bg, true);
        break;
      case ENEMY_GROUP::soldier:
        LIST_INFANTRY_ENEMY.push_back(_enemy);
        break;
    }
  }

  // The group counts drop even for an enemy that was not listed, as the enemy's death and
  // exit each call this once per life.
  void Remove(E* _enemy) {
    if (!_enemy) return;
    Erase(LIST_ENEMY_ON_GAMEPLAY, _enemy);
    switch (_enemy->eEnemyGroup()) {
      case ENEMY_GROUP::car:
        Erase(LIST_INFANTRY_ENEMY, _enemy);
        if (--iCountCarEnemy <= 0)
          TheAudioManager::SoundManager::Loop(SOUND_BG::car_enerby_bg, false);
        break;
      case ENEMY_GROUP::plane:
        Erase(LIST_AIRFORCE_ENEMY, _enemy);
        if (--iCountAirforceEnemy <= 0)
          TheAudioManager::SoundManager::Loop(SOUND_BG::plane_energy_bg, false);
        break;
      case ENEMY_GROUP::tank:
        Erase(LIST_INFANTRY_ENEMY, _enemy);
        if (--iCountTankEnemy <= 0)
          TheAudioManager::SoundManager::Loop(SOUND_BG::tank_energy_bg, false);
        break;
      case ENEMY_GROUP::soldier:
        Erase(LIST_INFANTRY_ENEMY, _enemy);
        break;
    }
  }

  // Takes out an enemy that is going away while still listed; the counts drop only for a
  // listed one, so a pooled enemy that already left costs nothing.
  void Forget(E* _enemy) {
    if (Contains(LIST_ENEMY_ON_GAMEPLAY, _enemy)) Remove(_enemy);
  }

  // The first alive enemy in registration order within _inRange (boundary included), of
  // any kind; null when there is none.
  E* GetEnemy(eng::Vec2 _fromTowerPos, float _inRange) const {
    for (E* e : LIST_ENEMY_ON_GAMEPLAY)
      if (e->IS_ALIVE() &&
          (eng::Vec2(e->POS()) - _fromTowerPos).sqrMagnitude() <= _inRange * _inRange)
        return e;
    return nullptr;
  }
  // Walks the whole list too, not only the infantry.
  E* GetInfantryEnemy(eng::Vec2 _fromTowerPos, float _inRange) const {
    return GetEnemy(_fromTowerPos, _inRange);
  }
  E* GetAirCraftEnemy(eng::Vec2 _fromTowerPos, float _inRange) {
    for (E* e : LIST_ENEMY_ON_GAMEPLAY) {
      if (!e->IS_ALIVE()) continue;
      fDistance = eng::Vec2::Distance(e->POS(), _fromTowerPos);
      if (e->eKindOfEnemy() == TheEnumManager::KIND_OF_ENEMY::air_force && fDistance <= _inRange)
        return e;
    }
    return nullptr;
  }

 private:
  static bool Contains(const std::vector<E*>& list, E* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
  }
  static void Erase(std::vector<E*>& list, E* e) {
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
  }
};
