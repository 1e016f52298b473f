#pragma once
#include <SDL.h>

#include <string>

namespace eng {

// Screenshots as PNG files.
class PngFile {
 public:
  // Writes the picture to path, a new or a regular file; logs and returns false when it
  // cannot (a null picture: it could not be read back).
  static bool Save(SDL_Surface* picture, const std::string& path);
};

}  // namespace eng
