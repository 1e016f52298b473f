#pragma once
#include <string>

namespace eng {
class Camera;
class Engine;
}  // namespace eng

// Builds the battle scene: the camera sized to the map, the live registry, the pools and
// the controller, which clones the chosen level.
class GameplayScene {
 public:
  // Every map is laid out for this battlefield, which shows whole on every screen; the
  // map's picture reaches further for wider and taller screens.
  static constexpr float kBattlefieldWidth = 19.2f, kBattlefieldHeight = 10.8f;

  static void Build(eng::Engine& engine);
  // The main camera on the battlefield's centre, fitted to the screen as the scene is built.
  static eng::Camera* BuildCamera(eng::Engine& engine);
  // The chosen level's template; without one (a script opened the battle directly) the
  // profile's current level, which is logged unless quiet.
  static std::string LevelPath(bool _quiet = false);
};
