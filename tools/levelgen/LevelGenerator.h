#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Lays out the campaign: the maps (roads, tower sites and picture, each from its own seed)
// and the levels played on them, whose configuration comes from the authoring formulas and
// the rules below (bosses at the end of each chapter, enemies toughening with the level and
// the mode, sub-waves short enough for a level to last a few minutes). The seed alone
// decides the output.
//
// It needs the catalog loaded in a running engine (TheUnitManager, TheLevelConfig), since
// the formulas draw the level's enemies from the catalog registry.
class LevelGenerator {
 public:
  struct Level {
    int number = 0;               // from 1
    int map = 0;                  // from 1
    nlohmann::ordered_json json;  // the object template
  };
  struct Map {
    int number = 0;  // from 1
    std::string theme;
    std::string svg;     // the picture
    int searches = 0;    // layouts tried
    double seconds = 0;  // time the layout search took
  };
  struct Campaign {
    std::vector<Map> maps;
    std::vector<Level> levels;
  };

  static constexpr int kLevels = 41;
  static constexpr int kLevelsPerChapter = 5;

  static Campaign Generate(uint64_t seed);

  // Writes Levels/Level_N.json and art/battle/maps/map_N.svg under contentDir, removing
  // level files past the campaign's last; false with a message on stderr when a file
  // cannot be written.
  static bool Write(const Campaign& campaign, const std::string& contentDir);
};
