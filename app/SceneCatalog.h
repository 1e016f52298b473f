#pragma once

namespace eng {
class Engine;
}

// Registers every scene of the game with the engine. The first scene also carries the
// persistent managers (see PersistentManagers).
class SceneCatalog {
 public:
  static constexpr const char* kFirstScene = "MainMenu";
  static void RegisterAll(eng::Engine& engine);
};
