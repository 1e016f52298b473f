#include "engine/render/Texture.h"

#include <SDL.h>

namespace eng {

Texture::~Texture() {
  if (sdl) SDL_DestroyTexture(sdl);
  if (pixels) SDL_FreeSurface(pixels);
}

}  // namespace eng
