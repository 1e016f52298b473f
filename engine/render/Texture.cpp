#include "engine/render/Texture.h"

#include <SDL.h>

namespace eng {

Texture::~Texture() {
  if (sdl) SDL_DestroyTexture(sdl);
}

}  // namespace eng
