/*
 * Keeps two process-wide strings, the content folder and the name shown for it, each built on
 * first use.
 */
#include "engine/ContentPath.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace eng {
namespace {

std::string DefaultContentPath() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path nextToExe = std::filesystem::path(base) / "content";
    SDL_free(base);
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing, so a folder that can't
    // be examined falls through to the source tree's.
    if (std::filesystem::is_directory(nextToExe, ec)) return nextToExe.string();
  }
  return REDOUBT_SOURCE_DIR "/content";
}

std::string& Current() {
  static std::string path = DefaultContentPath();
  return path;
}

std::string& ShownAs() {
  static std::string name = "content";
  return name;
}

}  // namespace

const std::string& ContentPath() {
  return Current();
}

void SetContentPath(std::string dir, std::string shownAs) {
  Current() = std::move(dir);
  ShownAs() = std::move(shownAs);
}

const std::string& ContentShownAs() {
  return ShownAs();
}

}  // namespace eng
