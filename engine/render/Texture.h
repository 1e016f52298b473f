#pragma once

struct SDL_Texture;

namespace eng {

// A GPU (or software) texture owned by the renderer's caches.
struct Texture {
  Texture(SDL_Texture* texture, int width, int height) : sdl(texture), w(width), h(height) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  SDL_Texture* sdl;
  int w, h;
};

}  // namespace eng
