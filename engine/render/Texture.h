#pragma once
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace eng {

// A picture owned by a renderer's caches: an SDL texture for SDL's renderer, or
// premultiplied ARGB pixels in system memory for SoftRenderer.
struct Texture {
  Texture(SDL_Texture* texture, int width, int height) : sdl(texture), w(width), h(height) {}
  // Also finds where each row is not fully transparent.
  Texture(std::vector<uint32_t> premultiplied, int width, int height);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  SDL_Texture* sdl = nullptr;
  int w, h;
  std::vector<uint32_t> pixels;  // rows of w, premultiplied ARGB; SoftRenderer only
  // Per row, the texels [begin, end) outside which it is transparent (begin == end: all of
  // it), and the box around them all; drawing skips what lies outside.
  struct Run {
    int32_t begin, end;
  };
  std::vector<Run> rows;
  int visibleLeft = 0, visibleTop = 0, visibleRight = 0, visibleBottom = 0;
};

}  // namespace eng
