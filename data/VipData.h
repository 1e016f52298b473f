#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One VIP tier: its price in gold and the value its effect uses (a share, a count or a
// multiplier, depending on the tier).
class VipData {
 public:
  TheEnumManager::VIP eVip{};
  std::string strName;
  std::string strContent;
  eng::SpritePath sprICON;
  int iPriceGold = 0;
  float fValueConfig = 0;
  std::string strUnit;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "eVip";
  auto Key() const { return eVip; }
  template <class V>
  void Fields(V& v) {
    v("eVip", eVip, {.required = true});
    v("strName", strName);
    v("strContent", strContent);
    v("sprICON", sprICON);
    v("iPriceGold", iPriceGold, {.min = 0});
    v("fValueConfig", fValueConfig, {.min = 0});
    v("strUnit", strUnit);
  }

  TheEnumManager::VIP eVIP() const { return eVip; }
  const std::string& strNAME() const { return strName; }
  const std::string& strCONTENT() const { return strContent; }
  int iPRICE_GOLD() const { return iPriceGold; }
  float fVALUE_CONFIG() const { return fValueConfig; }

  // Read and written through the player profile.
  bool isActived() const;
  void isActived(bool value) const;

  // The catalog record of a tier while the player has it, else nullptr.
  static const VipData* GetActive(TheEnumManager::VIP _vip);
};
