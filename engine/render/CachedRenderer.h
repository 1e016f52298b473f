#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

class TextureCache;

// What both renderers answer from their art and text cache; each keeps its own cache, made
// with its own kind of texture.
class CachedRenderer : public Renderer {
 public:
  const Texture* Art(std::string_view path, int pixelWidth, int pixelHeight) override;
  Vec2 ArtSize(std::string_view path) override;
  const Texture* Text(std::string_view text, const TextStyle& style) override;
  Vec2 TextureSize(const Texture* t) const override;
  Vec2 MeasureText(std::string_view text, const TextStyle& style) override;
  std::vector<std::string> WrapText(std::string_view text, const TextStyle& style,
                                    float maxWidthPx) override;
  CacheStats cacheStats() const override;

 protected:
  virtual TextureCache& textures() = 0;
  virtual const TextureCache& textures() const = 0;
};

}  // namespace eng
