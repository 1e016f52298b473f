/*
 * Defines the game's shared enumerations and gives each a table of value names. The three parts of
 * the code go together: the enumeration, its eng::EnumNames specialisation, where a name's
 * position is the value's number, and a static_assert that compares the length of that table with
 * the last value. No enumerator has an explicit number, so numbering starts at 0 and follows the
 * order of declaration. A change to an enumeration therefore has to be made in its table, and
 * often in its assertion, at the same time.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Fields.h"

// The enumerations shared across the game. Authored data and the save file store them by
// number, and several are turned into text by value name, so neither the order nor the
// spelling of any value may change.
struct TheEnumManager {
  // The underlying type is fixed at int32_t here and in the enumerations below, so a value has the
  // same width on every platform.
  enum class PLATFORM : int32_t { google_play, amazon, appstore_ios };
  enum class KIND_OF_ENEMY : int32_t { infantry, air_force };
  enum class ENEMY_GROUP : int32_t { soldier, car, tank, plane };
  // STAR and NAME_MODE must keep equal lengths and matching order, since a number from one is read
  // as the other: blue and NORMAL are both 1.
  enum class STAR : int32_t { white, blue, yellow };
  // Display names of the STAR modes, by the same numbers.
  enum class NAME_MODE : int32_t { EASY, NORMAL, HARD };
  // Some names occur in more than one enumeration with different numbers: soldier is 6 here but 0
  // in ENEMY_GROUP, and freeze is 7 here but 0 in POWER_UP. A bare number or name means nothing
  // without its type.
  enum class TOWER : int32_t {
    anticraft,
    cannon,
    dvina,
    gun_machine,
    lazer,
    rocket_laucher,
    soldier,
    freeze
  };
  enum class TARGET_OF_TOWER : int32_t { only_infantry, only_airforce, all };
  enum class TOWER_ACTACK_MODE : int32_t {
    nearest_target,
    weakest_target,
    strongest_target,
    near_the_exit_mode
  };
  enum class POWER_UP : int32_t { freeze, big_bomb, hell_fire, more_heart };
  enum class IAP_GEMPACKAGE : int32_t { pack1, pack2, pack3, pack4, pack5 };
  // The digit in the name is one more than the number: vip_1 is 0 and vip_10 is 9. The same offset
  // holds for IAP_GEMPACKAGE, UPGRADE, TOWER_LEVEL and BOSS.
  enum class VIP : int32_t {
    vip_1,
    vip_2,
    vip_3,
    vip_4,
    vip_5,
    vip_6,
    vip_7,
    vip_8,
    vip_9,
    vip_10
  };
  enum class KIND_OF_GEM : int32_t { gold, gem, energy };
  // The first name begins with "increase" and the next four with "increases", so text must be
  // matched against the exact spelling, not a common prefix.
  enum class TOWER_UPGRADE_ITEMS : int32_t {
    increase_selling_price,
    increases_hp,
    increases_damage,
    increases_range,
    increases_attack_speed,
    discount_to_build,
    discount_to_upgrade,
    discount_to_repair,
    speed_up_to_repair,
    speed_up_to_build
  };
  // Numbers run from 0 for upgrade_1 to 26 for upgrade_27, so a loop over them ends before 27.
  enum class UPGRADE : int32_t {
    upgrade_1,
    upgrade_2,
    upgrade_3,
    upgrade_4,
    upgrade_5,
    upgrade_6,
    upgrade_7,
    upgrade_8,
    upgrade_9,
    upgrade_10,
    upgrade_11,
    upgrade_12,
    upgrade_13,
    upgrade_14,
    upgrade_15,
    upgrade_16,
    upgrade_17,
    upgrade_18,
    upgrade_19,
    upgrade_20,
    upgrade_21,
    upgrade_22,
    upgrade_23,
    upgrade_24,
    upgrade_25,
    upgrade_26,
    upgrade_27
  };
  enum class TOWER_LEVEL : int32_t {
    level_1,
    level_2,
    level_3,
    level_4,
    level_5,
    level_6,
    level_7
  };
  // Related units sit in runs: tanks are 1 to 7, cars 8 to 11, aircraft 12 to 15 and the boss_
  // values 18 to 21. A new tank put after tank_7 would push car_1 from 8 to 9 and every later
  // value with it, so a new enemy belongs at the very end.
  enum class ENEMIES : int32_t {
    sodier_1,
    tank_1,
    tank_2,
    tank_3,
    tank_4,
    tank_5,
    tank_6,
    tank_7,
    car_1,
    car_2,
    car_3,
    car_4,
    aricraft_1,
    aricraft_2,
    aricraft_3,
    aricraft_4,
    robot_1,
    sprider,
    boss_tank_tiger,
    boss_bug,
    boss_scifi_ship,
    boss_tank_sherman
  };
  enum class ENEMY_SATTUS_SPECIAL : int32_t { normal, stronger, faster };
  // ENEMIES has four boss_ values and this has three, so one cannot be turned into the other by
  // adding an offset.
  enum class BOSS : int32_t { boss_1, boss_2, boss_3 };
  enum class OBJECT_COLLIDER : int32_t {
    background,
    tower,
    tower_pos,
    enemy,
    buying_tower_ui,
    upgrade_tower_ui
  };
  enum class KIND_OF_MISSION : int32_t { general, battle };
};

// The array takes its length from its initialiser, and being a static constexpr member it is
// implicitly inline, so the header can be included in many source files. A specialisation must be
// seen before anything uses the names of its type.
template <>
struct eng::EnumNames<TheEnumManager::PLATFORM> {
  static constexpr std::string_view names[] = {"google_play", "amazon", "appstore_ios"};
};
template <>
struct eng::EnumNames<TheEnumManager::KIND_OF_ENEMY> {
  static constexpr std::string_view names[] = {"infantry", "air_force"};
};
template <>
struct eng::EnumNames<TheEnumManager::ENEMY_GROUP> {
  static constexpr std::string_view names[] = {"soldier", "car", "tank", "plane"};
};
template <>
struct eng::EnumNames<TheEnumManager::STAR> {
  static constexpr std::string_view names[] = {"white", "blue", "yellow"};
};
template <>
struct eng::EnumNames<TheEnumManager::NAME_MODE> {
  static constexpr std::string_view names[] = {"EASY", "NORMAL", "HARD"};
};
template <>
struct eng::EnumNames<TheEnumManager::TOWER> {
  // Read across the rows: rocket_laucher ends the second row at index 5, its number in TOWER.
  static constexpr std::string_view names[] = {"anticraft",   "cannon", "dvina",
                                               "gun_machine", "lazer",  "rocket_laucher",
                                               "soldier",     "freeze"};
};
template <>
struct eng::EnumNames<TheEnumManager::TARGET_OF_TOWER> {
  static constexpr std::string_view names[] = {"only_infantry", "only_airforce", "all"};
};
template <>
struct eng::EnumNames<TheEnumManager::TOWER_ACTACK_MODE> {
  static constexpr std::string_view names[] = {"nearest_target", "weakest_target",
                                               "strongest_target", "near_the_exit_mode"};
};
template <>
struct eng::EnumNames<TheEnumManager::POWER_UP> {
  static constexpr std::string_view names[] = {"freeze", "big_bomb", "hell_fire", "more_heart"};
};
template <>
struct eng::EnumNames<TheEnumManager::IAP_GEMPACKAGE> {
  static constexpr std::string_view names[] = {"pack1", "pack2", "pack3", "pack4", "pack5"};
};
template <>
struct eng::EnumNames<TheEnumManager::VIP> {
  static constexpr std::string_view names[] = {"vip_1", "vip_2", "vip_3", "vip_4", "vip_5",
                                               "vip_6", "vip_7", "vip_8", "vip_9", "vip_10"};
};
template <>
struct eng::EnumNames<TheEnumManager::KIND_OF_GEM> {
  static constexpr std::string_view names[] = {"gold", "gem", "energy"};
};
template <>
struct eng::EnumNames<TheEnumManager::TOWER_UPGRADE_ITEMS> {
  // Four names to a row, so the last row starts at index 8 with speed_up_to_repair.
  static constexpr std::string_view names[] = {
      "increase_selling_price", "increases_hp",      "increases_damage",    "increases_range",
      "increases_attack_speed", "discount_to_build", "discount_to_upgrade", "discount_to_repair",
      "speed_up_to_repair",     "speed_up_to_build"};
};
template <>
struct eng::EnumNames<TheEnumManager::UPGRADE> {
  // Six names to a row, so the rows start at indexes 0, 6, 12, 18 and 24. upgrade_19 opens the
  // fourth row at index 18.
  static constexpr std::string_view names[] = {
      "upgrade_1",  "upgrade_2",  "upgrade_3",  "upgrade_4",  "upgrade_5",  "upgrade_6",
      "upgrade_7",  "upgrade_8",  "upgrade_9",  "upgrade_10", "upgrade_11", "upgrade_12",
      "upgrade_13", "upgrade_14", "upgrade_15", "upgrade_16", "upgrade_17", "upgrade_18",
      "upgrade_19", "upgrade_20", "upgrade_21", "upgrade_22", "upgrade_23", "upgrade_24",
      "upgrade_25", "upgrade_26", "upgrade_27"};
};
template <>
struct eng::EnumNames<TheEnumManager::TOWER_LEVEL> {
  static constexpr std::string_view names[] = {"level_1", "level_2", "level_3", "level_4",
                                               "level_5", "level_6", "level_7"};
};
template <>
struct eng::EnumNames<TheEnumManager::ENEMIES> {
  // Two names to a row, read left to right and not down the columns: car_1 opens the fifth row at
  // index 8, its number in ENEMIES.
  static constexpr std::string_view names[] = {"sodier_1",        "tank_1",
                                               "tank_2",          "tank_3",
                                               "tank_4",          "tank_5",
                                               "tank_6",          "tank_7",
                                               "car_1",           "car_2",
                                               "car_3",           "car_4",
                                               "aricraft_1",      "aricraft_2",
                                               "aricraft_3",      "aricraft_4",
                                               "robot_1",         "sprider",
                                               "boss_tank_tiger", "boss_bug",
                                               "boss_scifi_ship", "boss_tank_sherman"};
};
template <>
struct eng::EnumNames<TheEnumManager::ENEMY_SATTUS_SPECIAL> {
  static constexpr std::string_view names[] = {"normal", "stronger", "faster"};
};
template <>
struct eng::EnumNames<TheEnumManager::BOSS> {
  static constexpr std::string_view names[] = {"boss_1", "boss_2", "boss_3"};
};
template <>
struct eng::EnumNames<TheEnumManager::OBJECT_COLLIDER> {
  static constexpr std::string_view names[] = {"background", "tower",           "tower_pos",
                                               "enemy",      "buying_tower_ui", "upgrade_tower_ui"};
};
template <>
struct eng::EnumNames<TheEnumManager::KIND_OF_MISSION> {
  static constexpr std::string_view names[] = {"general", "battle"};
};

// A name table that drifts from its enumeration would silently shift stored numbers.
static_assert(eng::EnumCount<TheEnumManager::PLATFORM>() ==
              int(TheEnumManager::PLATFORM::appstore_ios) + 1);
// Each assertion names the last enumerator. A value appended after it changes neither side, so the
// assertion has to be moved on to the new last value. Only lengths are compared: two swapped names
// still pass, and the order has to be checked by eye.
static_assert(eng::EnumCount<TheEnumManager::KIND_OF_ENEMY>() ==
              int(TheEnumManager::KIND_OF_ENEMY::air_force) + 1);
static_assert(eng::EnumCount<TheEnumManager::ENEMY_GROUP>() ==
              int(TheEnumManager::ENEMY_GROUP::plane) + 1);
static_assert(eng::EnumCount<TheEnumManager::STAR>() == int(TheEnumManager::STAR::yellow) + 1);
static_assert(eng::EnumCount<TheEnumManager::NAME_MODE>() ==
              int(TheEnumManager::NAME_MODE::HARD) + 1);
// freeze is 7, so the table must hold 8 names.
static_assert(eng::EnumCount<TheEnumManager::TOWER>() == int(TheEnumManager::TOWER::freeze) + 1);
static_assert(eng::EnumCount<TheEnumManager::TARGET_OF_TOWER>() ==
              int(TheEnumManager::TARGET_OF_TOWER::all) + 1);
static_assert(eng::EnumCount<TheEnumManager::TOWER_ACTACK_MODE>() ==
              int(TheEnumManager::TOWER_ACTACK_MODE::near_the_exit_mode) + 1);
static_assert(eng::EnumCount<TheEnumManager::POWER_UP>() ==
              int(TheEnumManager::POWER_UP::more_heart) + 1);
static_assert(eng::EnumCount<TheEnumManager::IAP_GEMPACKAGE>() ==
              int(TheEnumManager::IAP_GEMPACKAGE::pack5) + 1);
static_assert(eng::EnumCount<TheEnumManager::VIP>() == int(TheEnumManager::VIP::vip_10) + 1);
static_assert(eng::EnumCount<TheEnumManager::KIND_OF_GEM>() ==
              int(TheEnumManager::KIND_OF_GEM::energy) + 1);
static_assert(eng::EnumCount<TheEnumManager::TOWER_UPGRADE_ITEMS>() ==
              int(TheEnumManager::TOWER_UPGRADE_ITEMS::speed_up_to_build) + 1);
// upgrade_27 is 26, so 27 names are required.
static_assert(eng::EnumCount<TheEnumManager::UPGRADE>() ==
              int(TheEnumManager::UPGRADE::upgrade_27) + 1);
static_assert(eng::EnumCount<TheEnumManager::TOWER_LEVEL>() ==
              int(TheEnumManager::TOWER_LEVEL::level_7) + 1);
// boss_tank_sherman is 21, so 22 names are required. An enemy inserted before it without a name
// makes this 23 against 22 and stops the build.
static_assert(eng::EnumCount<TheEnumManager::ENEMIES>() ==
              int(TheEnumManager::ENEMIES::boss_tank_sherman) + 1);
static_assert(eng::EnumCount<TheEnumManager::ENEMY_SATTUS_SPECIAL>() ==
              int(TheEnumManager::ENEMY_SATTUS_SPECIAL::faster) + 1);
static_assert(eng::EnumCount<TheEnumManager::BOSS>() == int(TheEnumManager::BOSS::boss_3) + 1);
static_assert(eng::EnumCount<TheEnumManager::OBJECT_COLLIDER>() ==
              int(TheEnumManager::OBJECT_COLLIDER::upgrade_tower_ui) + 1);
// battle is 1, so the table must hold exactly two names.
static_assert(eng::EnumCount<TheEnumManager::KIND_OF_MISSION>() ==
              int(TheEnumManager::KIND_OF_MISSION::battle) + 1);
