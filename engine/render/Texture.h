#pragma once
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace eng {

// A picture owned by a renderer's caches: an SDL texture for SDL's renderer, or
// premultiplied ARGB pixels in system memory for SoftRenderer.
struct Texture {
  Texture(SDL_Texture* texture, int width, int height) : sdl(texture), w(width), h(height) {}
  Texture(std::vector<uint32_t> premultiplied, int width, int height)
      : w(width), h(height), pixels(std::move(premultiplied)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  SDL_Texture* sdl = nullptr;
  int w, h;
  std::vector<uint32_t> pixels;  // rows of w, premultiplied ARGB; SoftRenderer only
};

}  // namespace eng
