#pragma once
#include <string>

namespace eng {
class Engine;
}

// Builds the battle scene: the camera sized to the map, the live registry, the pools and
// the controller, which clones the chosen level.
class GameplayScene {
 public:
  static void Build(eng::Engine& engine);
  // The chosen level's template; without one (a script opened the battle directly) the
  // profile's current level, which is logged unless quiet.
  static std::string LevelPath(bool _quiet = false);
};
