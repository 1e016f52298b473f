#include "engine/render/PngFile.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/Log.h"

namespace eng {

bool PngFile::Save(SDL_Surface* picture, const std::string& path) {
  // Only a new or a regular file: writing to a FIFO would wait for a reader forever.
  std::error_code ec;
  const auto kind = std::filesystem::status(path, ec).type();
  if (kind != std::filesystem::file_type::not_found &&
      kind != std::filesystem::file_type::regular) {
    Log::Error("screenshot: cannot write " + path + ": not a regular file");
    return false;
  }
  const bool saved = picture && IMG_SavePNG(picture, path.c_str()) == 0;
  if (!saved) Log::Error("screenshot: cannot write " + path + ": " + SDL_GetError());
  return saved;
}

}  // namespace eng
