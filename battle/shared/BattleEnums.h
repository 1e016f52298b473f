#pragma once
#include "core/TheEnumManager.h"

// The catalog's enumerations under the short names the battle classes use. Enemy, Tower
// and the level driver inherit them, so each name is declared once.
struct BattleEnums {
  using ENEMIES = TheEnumManager::ENEMIES;
  using STATUS = TheEnumManager::ENEMY_SATTUS_SPECIAL;
  using KIND_OF_ENEMY = TheEnumManager::KIND_OF_ENEMY;
  using ENEMY_GROUP = TheEnumManager::ENEMY_GROUP;
  using POWER_UP = TheEnumManager::POWER_UP;
  using STAR = TheEnumManager::STAR;
  using TOWER = TheEnumManager::TOWER;
  using TOWER_LEVEL = TheEnumManager::TOWER_LEVEL;
  using ATTACK_MODE = TheEnumManager::TOWER_ACTACK_MODE;
  using TARGET_OF_TOWER = TheEnumManager::TARGET_OF_TOWER;
};
