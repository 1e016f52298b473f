#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One day of the daily-gift calendar: either an amount of a currency or power-ups.
class DailyGiftData {
 public:
  struct DailyGiftCoin {
    TheEnumManager::KIND_OF_GEM eKindOfGem{};
    eng::SpritePath sprIcon;
    int iCoinToAdd = 0;

    template <class V>
    void Fields(V& v) {
      v("eKindOfGem", eKindOfGem);
      v("sprIcon", sprIcon);
      v("iCoinToAdd", iCoinToAdd, {.min = 0});
    }
    int iValue() const { return iCoinToAdd; }
    void Get() const;
  };

  struct DailyGiftPowerUp {
    TheEnumManager::POWER_UP ePowerUp{};
    int iValueToAdd = 0;

    template <class V>
    void Fields(V& v) {
      v("ePowerUp", ePowerUp);
      v("iValueToAdd", iValueToAdd, {.min = 0});
    }
    int iValue() const { return iValueToAdd; }
    const eng::SpritePath* sprIcon() const;  // the power-up's own icon
    void Get() const;
  };

  int iIndexDay = 1;
  std::string strContent;
  bool isGiftIsCoin = false;
  DailyGiftCoin thisDailyGiftCoin;
  bool isGiftIsPowerUp = false;
  DailyGiftPowerUp thisDailyGiftPowerUp;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "iIndexDay";
  auto Key() const { return iIndexDay; }
  template <class V>
  void Fields(V& v) {
    v("iIndexDay", iIndexDay, {.min = 1, .required = true});
    v("strContent", strContent);
    v("isGiftIsCoin", isGiftIsCoin);
    v("thisDailyGiftCoin", thisDailyGiftCoin);
    v("isGiftIsPowerUp", isGiftIsPowerUp);
    v("thisDailyGiftPowerUp", thisDailyGiftPowerUp);
  }

  const eng::SpritePath* sprIcon() const;  // nothing for a gift of neither kind
  int iValueToAdd() const;
  bool isRecived() const;
  bool isReadyToGet() const;
  // Takes the day's gift once; a second call changes nothing.
  void Get() const;

  // Daily gifts multiply by the whole part of the active vip_6 value.
  static int Multiplier();
};
