#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// The art and text textures of a renderer, and its fonts: art rasterised at snapped sizes,
// text by text and style, both dropped when not drawn for a few seconds, a failed load
// logged once. The renderer says how a decoded picture becomes one of its textures.
class TextureCache {
 public:
  // Takes the surface (and frees it); null when no texture can be made of it.
  using Maker = std::function<std::unique_ptr<Texture>(SDL_Surface*)>;
  explicit TextureCache(Maker make);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture* Art(std::string_view path, int pixelWidth, int pixelHeight);
  Vec2 ArtSize(std::string_view path);
  const Texture* Text(std::string_view text, const TextStyle& style);
  Vec2 MeasureText(std::string_view text, const TextStyle& style);
  std::vector<std::string> WrapText(std::string_view text, const TextStyle& style,
                                    float maxWidthPx);
  // After each frame: what was not drawn for a while is dropped.
  void EndFrame();
  Renderer::CacheStats stats() const;

 private:
  struct SizedArt {
    int w = 0, h = 0;                  // 0, 0 for bitmaps, which load at their own size
    std::unique_ptr<Texture> texture;  // null when the load failed
    int64_t lastUsedFrame = 0;
  };
  struct ArtEntry {
    std::vector<SizedArt> sizes;
    bool failureLogged = false;
    bool sizeRead = false;
    Vec2 authoredSize;
  };
  struct TextKey {
    std::string text;
    int pixelSize;
    int flags;
  };
  struct TextKeyView {
    std::string_view text;
    int pixelSize;
    int flags;
  };
  // Orders owned keys and borrowed views alike, so lookups do not allocate.
  struct TextKeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.pixelSize != b.pixelSize) return a.pixelSize < b.pixelSize;
      if (a.flags != b.flags) return a.flags < b.flags;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct TextEntry {
    std::unique_ptr<Texture> texture;
    int64_t lastUsedFrame = 0;
  };

  const Texture* LoadArt(ArtEntry& entry, std::string_view path, int w, int h);
  TTF_Font* Font(int pixelSize, bool bold);
  void DropUnused();

  Maker make_;
  bool ttfStarted_ = false;
  std::map<std::string, ArtEntry, std::less<>> art_;
  std::map<TextKey, TextEntry, TextKeyLess> text_;
  std::map<int, TTF_Font*> fonts_;
  bool fontFailureLogged_ = false;
  std::string scratch_;  // zero-terminated copies for SDL_ttf
  int64_t frame_ = 0;
};

}  // namespace eng
