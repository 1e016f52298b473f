#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// Base numbers of one enemy kind.
class EnemyData {
 public:
  TheEnumManager::ENEMIES eEnemy{};
  TheEnumManager::KIND_OF_ENEMY eKindOfEnemy{};
  TheEnumManager::ENEMY_GROUP eEnemyGroup{};
  std::string strName;
  int iBaseHP = 1;
  float fSpeed = 1;
  float fRotationSpeed = 0;
  bool isBoss = false;
  int iDamage = 0;
  int iHeart = 1;
  float fHPS = 0;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "eEnemy";
  auto Key() const { return eEnemy; }
  template <class V>
  void Fields(V& v) {
    v("eEnemy", eEnemy, {.required = true});
    v("eKindOfEnemy", eKindOfEnemy);
    v("eEnemyGroup", eEnemyGroup);
    v("strName", strName);
    v("iBaseHP", iBaseHP, {.min = 1});
    v("fSpeed", fSpeed, {.min = 0.01});
    v("fRotationSpeed", fRotationSpeed, {.min = 0, .max = 1});  // share of the turn per frame
    v("isBoss", isBoss);
    v("iDamage", iDamage, {.min = 0});
    v("iHeart", iHeart, {.min = 0});
    v("fHPS", fHPS, {.min = 0});
  }

  int iBASE_HP() const { return iBaseHP; }
  float fSPEED() const { return fSpeed; }
  bool IS_BOSS() const { return isBoss; }

  int GetDamage(float _difficuftValue) const {
    return static_cast<int>(float(iDamage) * _difficuftValue);
  }
  // Special variants are worth twice the hearts.
  int GetHeart(TheEnumManager::ENEMY_SATTUS_SPECIAL _status) const {
    return _status == TheEnumManager::ENEMY_SATTUS_SPECIAL::normal ? iHeart : 2 * iHeart;
  }
  // Every kill pays the same gold, whatever the enemy.
  static int iCOIN();
  // Authoring aid.
  void UpdateHPS() { fHPS = float(iBaseHP) / fSpeed; }
};
