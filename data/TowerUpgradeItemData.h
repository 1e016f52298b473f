#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One per-tower upgrade item, bought with energy; its effect is in the tower formulas.
class TowerUpgradeItemData {
 public:
  TheEnumManager::TOWER_UPGRADE_ITEMS eItem{};
  eng::SpritePath sprIcon;
  std::string strName;
  std::string strContent;
  int iWrenchPriceToUpgrade = 0;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "eItem";
  auto Key() const { return eItem; }
  template <class V>
  void Fields(V& v) {
    v("eItem", eItem, {.required = true});
    v("sprIcon", sprIcon);
    v("strName", strName);
    v("strContent", strContent);
    v("iWrenchPriceToUpgrade", iWrenchPriceToUpgrade, {.min = 0});
  }

  int WRENCH_PRICE() const { return iWrenchPriceToUpgrade; }

  // Ownership per tower kind, kept in the profile.
  bool isActived(TheEnumManager::TOWER _tower) const;
  void Upgrade(TheEnumManager::TOWER _tower, bool _act) const;
};
