#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Lays out the authored levels: their configuration from the authoring formulas, roads over
// a 16:9 battlefield, tower sites beside the roads and the map picture drawn from the same
// geometry. The seed alone decides the output.
//
// It needs the catalog loaded in a running engine (TheUnitManager, TheLevelConfig), since
// the formulas draw the level's enemies from the catalog registry.
class LevelGenerator {
 public:
  struct Level {
    int number = 0;              // from 1
    nlohmann::ordered_json json; // the object template
    std::string svg;             // the map picture
  };

  // World size of the battlefield the camera shows, centred on the level's root.
  static constexpr float kWidth = 19.2f;
  static constexpr float kHeight = 10.8f;

  static std::vector<Level> Generate(uint64_t seed, int count);

  // Writes Levels/Level_N.json and art/battle/maps/level_N.svg under contentDir; false
  // with a message on stderr when a file cannot be written.
  static bool Write(const std::vector<Level>& levels, const std::string& contentDir);
};
