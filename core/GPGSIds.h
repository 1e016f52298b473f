#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// The games-service identifiers of the achievements and of the leaderboard. The strings
// come with the games-service account, so they are configuration: Configure sets them from
// an object of name -> identifier, and a name it does not mention keeps its own name as id.
#define REDOUBT_GPGS_IDS(X)                            \
  X(achievement_first_blood)                           \
  X(achievement_100_enemies_defeated)                  \
  X(achievement_500_enemies_defeated)                  \
  X(achievement_1000_enemies_defeated)                 \
  X(achievement_3000_enemies_defeated)                 \
  X(achievement_5000_enemies_defeated)                 \
  X(achievement_7000_enemies_defeated)                 \
  X(achievement_10000_enemies_defeated)                \
  X(achievement_15000_enemies_defeated)                \
  X(achievement_20000_enemies_defeated)                \
  X(achievement_25000_enemies_defeated)                \
  X(achievement_30000_enemies_defeated)                \
  X(achievement_40000_enemies_defeated)                \
  X(achievement_50000_enemies_defeated)                \
  X(achievement_70000_enemies_defeated)                \
  X(achievement_90000_enemies_defeated)                \
  X(achievement_100000_enemies_defeated)               \
  X(achievement_first_boss_defeated)                   \
  X(achievement_over_2_bosses_defeated)                \
  X(achievement_over_3_bosses_defeated)                \
  X(achievement_over_4_bosses_defeated)                \
  X(achievement_victory_level_5_without_losing_heart)  \
  X(achievement_victory_level_10_without_losing_heart) \
  X(achievement_victory_level_15_without_losing_heart) \
  X(achievement_victory_level_20_without_losing_heart) \
  X(achievement_victory_level_25_without_losing_heart) \
  X(achievement_victory_level_30_without_losing_heart) \
  X(achievement_victory_level_35_without_losing_heart) \
  X(achievement_victory_level_40_without_losing_heart) \
  X(achievement_finished_the_game)                     \
  X(leaderboard)

struct GPGSIds {
#define REDOUBT_GPGS_DECLARE(name) inline static std::string name = #name;
  REDOUBT_GPGS_IDS(REDOUBT_GPGS_DECLARE)
#undef REDOUBT_GPGS_DECLARE

  // Resets every id to its name, then applies `ids`. An unknown name or a value that is
  // not a string is skipped and reported in *error; false when anything was skipped.
  static bool Configure(const nlohmann::json& ids, std::string* error);
  // Configure from the settings file's "/games_service/ids" object (absent: all defaults).
  static bool ConfigureFromSettings(std::string* error);
};
