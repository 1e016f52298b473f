#pragma once
#include <string>
#include <vector>

namespace eng {

// Loads every .json under a content folder (object templates and data assets; the
// top-level settings.json has its own schema and is skipped) and then checks references:
// each SpritePath is a file under art/, each TemplatePath names a template, each
// SoundPath a registered sound name (when SoundNames has any). Returns every error, file
// by file in path order; `redoubt --check-content` prints them.
class ContentChecker {
 public:
  static std::vector<std::string> CheckAll(const std::string& contentDir);
};

}  // namespace eng
