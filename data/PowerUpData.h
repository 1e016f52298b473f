#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

// One battle power-up: its effect numbers, its shop price and its reload time.
class PowerUpData {
 public:
  TheEnumManager::POWER_UP ePowerUp{};
  eng::TemplatePath objPrefab;  // effect cloned where freeze and big bomb are dropped
  eng::SoundPath auStart;       // optional
  std::string strName;
  std::string strContent;
  eng::SpritePath sprIcon;
  int iPriceCoin = 100;
  int iPriceGem = 100;
  float fRANGE = 0;
  float fTimeReload = 10;
  float fEffectTime = 0;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "ePowerUp";
  auto Key() const { return ePowerUp; }
  template <class V>
  void Fields(V& v) {
    v("ePowerUp", ePowerUp, {.required = true});
    v("objPrefab", objPrefab);
    v("auStart", auStart);
    v("strName", strName);
    v("strContent", strContent);
    v("sprIcon", sprIcon);
    v("iPriceCoin", iPriceCoin, {.min = 0});
    v("iPriceGem", iPriceGem, {.min = 0});
    v("fRANGE", fRANGE, {.min = 0});
    v("fTimeReload", fTimeReload, {.min = 0});
    v("fEffectTime", fEffectTime, {.min = 0});
  }

  TheEnumManager::POWER_UP ePOWER_UP() const { return ePowerUp; }
  float fEFFECT_TIME() const { return fEffectTime; }

  // The number the player owns, kept in the profile; never stored below 0.
  int iNUMBER() const;
  void iNUMBER(int value) const;
  // Shortened by the active vip_3 tier.
  float fTIME_RELOAD() const;

  // Uses the power-up at a world point through BattleHook; unset, it only counts the use.
  void Active(eng::Vec2 _pos) const;
  // One more use in the profile.
  void CountUse() const;

  // The effect, the HUD's bookkeeping, the use count, the sound and the analytics, in
  // that order, live in the battle library, which sits above this folder and installs it.
  static inline std::function<void(const PowerUpData&, eng::Vec2)> BattleHook;
};
