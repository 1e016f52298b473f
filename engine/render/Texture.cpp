/*
 * Builds a texture from pixels, recording what is visible in it, and destroys the SDL texture it
 * may own.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

Texture::Texture(std::vector<uint32_t> premultiplied, int width, int height)
    : w(width), h(height), pixels(std::move(premultiplied)), rows(size_t(std::max(height, 0))) {
  // The box starts inside out so that the first visible row sets it.
  visibleLeft = w;
  visibleTop = h;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels.data() + size_t(y) * size_t(w);
    // Gaps stay inside the run: alphas 0, 5, 0, 9, 0 give {1, 4}.
    int begin = 0, end = w;
    while (begin < end && row[begin] >> 24 == 0) ++begin;
    while (end > begin && row[end - 1] >> 24 == 0) --end;
    rows[size_t(y)] = {begin, end};
    if (begin == end) continue;
    visibleLeft = std::min(visibleLeft, begin);
    visibleRight = std::max(visibleRight, end);
    visibleTop = std::min(visibleTop, y);
    visibleBottom = y + 1;
  }
  if (visibleTop >= visibleBottom) visibleLeft = visibleTop = visibleRight = visibleBottom = 0;
}

Texture::~Texture() {
  if (sdl) SDL_DestroyTexture(sdl);
}

}  // namespace eng
