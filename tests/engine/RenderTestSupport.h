/*
 * Helpers for tests that check rendered pictures: a comparable and printable colour, a PNG reader,
 * a temporary content folder and a generator for one-colour SVG art. A test typically holds a
 * TempContent, writes art into it, saves a screenshot to a path from File() and opens that path as
 * a Png. The content path is process-wide state, so nested TempContent objects must end in reverse
 * order of creation.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ContentPath.h"

namespace rendertest {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kMagenta{255, 0, 255, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

// Lets GoogleTest print colours when a comparison fails. It finds the operator because it shares
// Rgba's namespace.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// A decoded PNG, read back pixel by pixel.
class Png {
 public:
  // If loading or conversion fails, surface_ stays null and ok() returns false; the size and pixel
  // accessors may only be used when it is true.
  explicit Png(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // Converting to one 32-bit format lets at() read any PNG the same way, whether it was stored
      // as palette, grey or RGB.
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Png() { SDL_FreeSurface(surface_); }
  // A copy would free the same surface twice. Functions can still return a freshly built Png, as
  // that needs no copy.
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgba at(int x, int y) const {
    // The pitch is counted in bytes and may include padding, so the row is found in bytes before
    // pixels are indexed.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A private content folder for one test, removed afterwards; the content path points at
// it while it lives.
class TempContent {
 public:
  // The process id keeps parallel test processes apart, and the counter separates folders within
  // one process. The old content path is saved before it is replaced.
  TempContent()
      : root_(std::filesystem::temp_directory_path() /
              ("redoubt-render-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))),
        previous_(eng::ContentPath()) {
    std::filesystem::create_directories(root_ / "art");
    eng::SetContentPath(root_.string());
  }
  ~TempContent() {
    eng::SetContentPath(previous_);
    std::filesystem::remove_all(root_);
  }
  // The path is relative to the art folder, and missing subfolders are created.
  void Write(const std::string& artPath, const std::string& text) const {
    auto file = root_ / "art" / artPath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Only builds a path directly under the root, outside art; nothing is created.
  std::string File(const std::string& name) const { return (root_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
  std::string previous_;
};

// The view box equals the size, so the rectangle fills the whole picture.
inline std::string SolidSvg(int w, int h, const char* fill) {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " +
         std::to_string(w) + " " + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>\n";
}

}  // namespace rendertest
