#pragma once
#include <string>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One entry of the permanent upgrade tree, switched on by committing stars of one colour.
class UpgradeData {
 public:
  TheEnumManager::UPGRADE eUpgrade{};
  std::string strName;
  std::string strContent;
  eng::SpritePath sprIcon;
  TheEnumManager::STAR eKindOfStar{};
  int iStarRequest = 1;

  template <class V>
  void Fields(V& v) {
    v("eUpgrade", eUpgrade);
    v("strName", strName);
    v("strContent", strContent);
    v("sprIcon", sprIcon);
    v("eKindOfStar", eKindOfStar);
    v("iStarRequest", iStarRequest, {.min = 0});
  }

  TheEnumManager::UPGRADE eUPGRADE() const { return eUpgrade; }
  TheEnumManager::STAR eKIND_OF_STAR() const { return eKindOfStar; }
  int iSTAR() const { return iStarRequest; }

  // Kept in the profile's list of active upgrades.
  bool isActived() const;
  void Active() const;
  void Reset() const;
};
