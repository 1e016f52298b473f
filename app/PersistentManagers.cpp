#include "app/PersistentManagers.h"

#include "engine/Engine.h"

void PersistentManagers::Create(eng::Engine& engine) {
  // Each manager gets its own root object, named after it, kept across scene loads by
  // its own creation hook.
  (void)engine;
}
