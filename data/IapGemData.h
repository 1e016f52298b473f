#pragma once
#include <string>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One currency package of the shop: what it adds and how much.
class IapGemData {
 public:
  TheEnumManager::KIND_OF_GEM eKindOfGem{};
  TheEnumManager::IAP_GEMPACKAGE ePack{};
  std::string strName;
  std::string strContent;
  eng::SpritePath sprIcon;
  int iValueToAdd = 0;
  float fSaleOff = 0;  // bonus percentage shown on the shop row

  template <class V>
  void Fields(V& v) {
    v("eKindOfGem", eKindOfGem);
    v("ePack", ePack);
    v("strName", strName);
    v("strContent", strContent);
    v("sprIcon", sprIcon);
    v("iValueToAdd", iValueToAdd, {.min = 1});
    v("fSaleOff", fSaleOff, {.min = 0, .max = 1000});
  }

  TheEnumManager::IAP_GEMPACKAGE ePACK() const { return ePack; }
  const std::string& strNAME() const { return strName; }
  const std::string& strCONTENT() const { return strContent; }
  const eng::SpritePath& sprICON() const { return sprIcon; }
  int iVALUE_TO_ADD() const { return iValueToAdd; }
  float fSALE_OFF() const { return fSaleOff; }

  // Delivers the package to the profile and announces the new wealth (which saves).
  void Get() const;
};
