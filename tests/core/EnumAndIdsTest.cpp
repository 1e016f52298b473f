/*
 * Pins the names and sizes of the game's enumerations and the id strings held by GPGSIds. The
 * enumeration tests go through EnumName, EnumParse and EnumCount: a table fixes chosen spellings,
 * and a round trip over every index shows that the names of each listed type are distinct. The
 * GPGSIds test leads one static state through its defaults, a partly faulty configuration, a
 * direct Configure call and empty settings, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/GPGSIds.h"
#include "core/TheEnumManager.h"
#include "engine/Settings.h"

namespace {

using E = TheEnumManager;

// Names that reach analytics, the level screen and the save file.
TEST(Enumerations, ValueNamesAsDeclared) {
  // Both members are views, so the text EnumName returns has to outlive the table.
  struct Case {
    std::string_view got, want;
  };
  // Spellings such as "sodier_1" and "rocket_laucher" are expected exactly as they stand. The
  // casts count from 0 while many names count from 1, so VIP(9) is "vip_10".
  const Case cases[] = {
      {eng::EnumName(E::STAR(2)), "yellow"},
      {eng::EnumName(E::NAME_MODE(2)), "HARD"},
      {eng::EnumName(E::ENEMIES(0)), "sodier_1"},
      {eng::EnumName(E::ENEMIES(21)), "boss_tank_sherman"},
      {eng::EnumName(E::TOWER(5)), "rocket_laucher"},
      {eng::EnumName(E::POWER_UP(3)), "more_heart"},
      {eng::EnumName(E::VIP(9)), "vip_10"},
      {eng::EnumName(E::UPGRADE(26)), "upgrade_27"},
      {eng::EnumName(E::TOWER_LEVEL(6)), "level_7"},
      {eng::EnumName(E::TOWER_UPGRADE_ITEMS(9)), "speed_up_to_build"},
      {eng::EnumName(E::TOWER_ACTACK_MODE(3)), "near_the_exit_mode"},
      {eng::EnumName(E::ENEMY_SATTUS_SPECIAL(1)), "stronger"},
      {eng::EnumName(E::STAR(3)), ""},  // out of range
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Every name converts back to its own number, so no two values share a name.
template <class Enum>
void ExpectRoundTrip(int count) {
  // A failed ASSERT returns from this helper only, so the types listed after it are still checked.
  ASSERT_EQ(eng::EnumCount<Enum>(), count) << typeid(Enum).name();
  // Casting the index requires the values to run from 0 to count - 1 without gaps.
  for (int i = 0; i < count; ++i) {
    Enum parsed{};
    ASSERT_TRUE(eng::EnumParse(eng::EnumName(Enum(i)), parsed));
    EXPECT_EQ(int(parsed), i) << eng::EnumName(Enum(i));
  }
}

TEST(Enumerations, CountsAndRoundTrip) {
  // The sizes are literals, so adding or removing a value also needs an edit here.
  ExpectRoundTrip<E::PLATFORM>(3);
  ExpectRoundTrip<E::KIND_OF_ENEMY>(2);
  ExpectRoundTrip<E::ENEMY_GROUP>(4);
  ExpectRoundTrip<E::STAR>(3);
  ExpectRoundTrip<E::NAME_MODE>(3);
  ExpectRoundTrip<E::TOWER>(8);
  ExpectRoundTrip<E::TARGET_OF_TOWER>(3);
  ExpectRoundTrip<E::TOWER_ACTACK_MODE>(4);
  ExpectRoundTrip<E::POWER_UP>(4);
  ExpectRoundTrip<E::IAP_GEMPACKAGE>(5);
  ExpectRoundTrip<E::VIP>(10);
  ExpectRoundTrip<E::KIND_OF_GEM>(3);
  ExpectRoundTrip<E::TOWER_UPGRADE_ITEMS>(10);
  ExpectRoundTrip<E::UPGRADE>(27);
  ExpectRoundTrip<E::TOWER_LEVEL>(7);
  ExpectRoundTrip<E::ENEMIES>(22);
  ExpectRoundTrip<E::ENEMY_SATTUS_SPECIAL>(3);
  ExpectRoundTrip<E::BOSS>(3);
  ExpectRoundTrip<E::OBJECT_COLLIDER>(6);
  ExpectRoundTrip<E::KIND_OF_MISSION>(2);
}

TEST(GPGSIds, ConfiguredFromSettingsWithNamesAsDefaults) {
  // Holds only while nothing earlier in the same process has configured the ids.
  EXPECT_EQ(GPGSIds::achievement_first_blood, "achievement_first_blood");
  EXPECT_EQ(GPGSIds::achievement_finished_the_game, "achievement_finished_the_game");

  eng::Settings::Set({{"games_service",
                       {{"ids",
                         {{"achievement_first_blood", "CgkIblood"},
                          {"leaderboard", "CgkIboard"},
                          {"achievement_first_bloood", "typo"},
                          {"achievement_finished_the_game", 42}}}}}});
  std::string error;
  // One bad entry makes the result false but does not cancel the good ones: both valid strings are
  // applied, and the id given as the number 42 keeps its default.
  EXPECT_FALSE(GPGSIds::ConfigureFromSettings(&error));
  EXPECT_EQ(GPGSIds::achievement_first_blood, "CgkIblood");
  EXPECT_EQ(GPGSIds::leaderboard, "CgkIboard");
  EXPECT_EQ(GPGSIds::achievement_finished_the_game, "achievement_finished_the_game");
  EXPECT_NE(error.find("achievement_first_bloood"), std::string::npos) << error;
  EXPECT_NE(error.find("achievement_finished_the_game"), std::string::npos) << error;

  // Configuring again starts from the defaults.
  EXPECT_TRUE(GPGSIds::Configure({{"leaderboard", "other"}}, nullptr));
  EXPECT_EQ(GPGSIds::achievement_first_blood, "achievement_first_blood");
  EXPECT_EQ(GPGSIds::leaderboard, "other");

  // Empty settings count as valid, and they put the default back in place of "other".
  eng::Settings::Set(nlohmann::json::object());
  EXPECT_TRUE(GPGSIds::ConfigureFromSettings(nullptr));
  EXPECT_EQ(GPGSIds::leaderboard, "leaderboard");
}

}  // namespace
