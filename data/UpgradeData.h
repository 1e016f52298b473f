#pragma once
#include <string>
#include <string_view>

#include "core/TheEnumManager.h"
#include "engine/Fields.h"

// One entry of the permanent upgrade tree, switched on by committing stars of one colour.
// While it is on, its effect adds fValue to what every battle reads for that effect.
class UpgradeData {
 public:
  // Shares (0.1 = 10 %) for the tower stats and prices, whole numbers for the starts.
  enum class EFFECT : int32_t {
    tower_hp,
    damage,
    attack_speed,
    start_gold,
    range,
    start_hearts,
    build_discount,
    repair_discount,
    upgrade_discount
  };

  TheEnumManager::UPGRADE eUpgrade{};
  std::string strName;
  std::string strContent;
  eng::SpritePath sprIcon;
  TheEnumManager::STAR eKindOfStar{};
  int iStarRequest = 1;
  EFFECT eEffect{};
  float fValue = 0;

  // The records of a file are told apart by this field; a repeated value is an error.
  static constexpr std::string_view kKeyField = "eUpgrade";
  auto Key() const { return eUpgrade; }
  template <class V>
  void Fields(V& v) {
    v("eUpgrade", eUpgrade, {.required = true});
    v("strName", strName);
    v("strContent", strContent);
    v("sprIcon", sprIcon);
    v("eKindOfStar", eKindOfStar);
    v("iStarRequest", iStarRequest, {.min = 0});
    v("eEffect", eEffect);
    v("fValue", fValue, {.min = 0, .max = 100});
  }

  TheEnumManager::UPGRADE eUPGRADE() const { return eUpgrade; }
  TheEnumManager::STAR eKIND_OF_STAR() const { return eKindOfStar; }
  int iSTAR() const { return iStarRequest; }

  // Kept in the profile's list of active upgrades.
  bool isActived() const;
  void Active() const;
  void Reset() const;
};

template <>
struct eng::EnumNames<UpgradeData::EFFECT> {
  static constexpr std::string_view names[] = {
      "tower_hp",     "damage",         "attack_speed",    "start_gold",      "range",
      "start_hearts", "build_discount", "repair_discount", "upgrade_discount"};
};
