/*
 * Passes art, text and measuring requests to the cache that the derived renderer returns from
 * textures(), so the calls share one store of textures and its statistics. The const overload of
 * that hook serves the statistics query.
 */
#include "engine/render/CachedRenderer.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

const Texture* CachedRenderer::Art(std::string_view path, int pixelWidth, int pixelHeight) {
  return textures().Art(path, pixelWidth, pixelHeight);
}

Vec2 CachedRenderer::ArtSize(std::string_view path) {
  return textures().ArtSize(path);
}

const Texture* CachedRenderer::Text(std::string_view text, const TextStyle& style) {
  return textures().Text(text, style);
}

Vec2 CachedRenderer::TextureSize(const Texture* t) const {
  // Reads the texture itself and not the cache; null gives a zero size, so a failed lookup can be
  // measured.
  return t ? Vec2{float(t->w), float(t->h)} : Vec2{};
}

Vec2 CachedRenderer::MeasureText(std::string_view text, const TextStyle& style) {
  return textures().MeasureText(text, style);
}

std::vector<std::string> CachedRenderer::WrapText(std::string_view text, const TextStyle& style,
                                                  float maxWidthPx) {
  return textures().WrapText(text, style, maxWidthPx);
}

Renderer::CacheStats CachedRenderer::cacheStats() const {
  return textures().stats();
}

}  // namespace eng
