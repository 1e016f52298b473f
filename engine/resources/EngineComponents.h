#pragma once

namespace eng {

// Registers the engine's own component types (renderers, UI widgets, colliders, audio)
// by class name, so templates can name them in "type". Start-up calls it once, before
// any content loads, like each game library's registration function; calling it again
// is harmless.
class EngineComponents {
 public:
  static void Register();
};

}  // namespace eng
