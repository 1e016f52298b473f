#pragma once
#include <string>
#include <vector>

#include "engine/render/ArtCheck.h"

namespace eng {

// Loads every .json under a content folder (object templates and data assets; the
// top-level settings.json has its own schema and is skipped) and then checks references:
// each SpritePath is art the renderer can draw (ArtCheck), each TemplatePath names a
// template, each SoundPath a registered sound name (when SoundNames has any). Returns
// every error, file by file in path order; `redoubt --check-content` prints them, and the
// game does not start while there is one. The game's own start checks art to its root
// element only (a picture that then fails to decode draws as a magenta box and is logged);
// --check-content, which CI runs, also decodes every picture.
class ContentChecker {
 public:
  // required: content paths that must exist ("catalog/TowerData"); one ending in '*' is a
  // numbered series ("Levels/Level_*") that must start at 1 and have no gap.
  static std::vector<std::string> CheckAll(const std::string& contentDir,
                                           const std::vector<std::string>& required = {},
                                           ArtCheck::Depth art = ArtCheck::Depth::decode);
};

}  // namespace eng
