#pragma once
#include <string>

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

  template <class V>
  void Fields(V& v) {
    v("eItem", eItem);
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
