#pragma once

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

// A GPU (or software) texture owned by the renderer's caches.
struct Texture {
  Texture(SDL_Texture* texture, int width, int height) : sdl(texture), w(width), h(height) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  SDL_Texture* sdl;
  int w, h;
  // The same picture in ARGB8888, kept (owned) where the renderer resamples on the CPU.
  SDL_Surface* pixels = nullptr;
};

}  // namespace eng
