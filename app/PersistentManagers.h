#pragma once

namespace eng {
class Engine;
}

// The one place where the managers that live for the whole run are created: the first
// scene builds them every time it loads, and each later copy destroys itself (the first
// instance of a manager wins).
class PersistentManagers {
 public:
  static void Create(eng::Engine& engine);
};
