#pragma once
#include <string>

#include "tools/levelgen/MapLayout.h"

// Draws a map's picture from its geometry: terrain, road surface and scenery of the map's
// theme, the base and the air lanes, over the whole area a 21:9 or 4:3 screen shows, with
// the roads running on past its edges. Flat shapes, a dark outline, light from the top left.
class MapPainter {
 public:
  enum class Theme { grassland, desert, snow, swamp, ruins };

  // Uses eng::Random, seeded by the caller; `variant` picks the second road surface.
  static std::string Paint(const MapLayout& map, Theme theme, bool variant);
  static const char* ThemeName(Theme theme);
};
