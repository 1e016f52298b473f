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

class TurnedQuadStage;

// The Renderer on SDL_Renderer. A window renders each frame into a target texture of the
// output size and copies it to the window; headless renders into a software surface. Both
// read screenshots back from what the frame was drawn into, so they match.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(bool headless, int width, int height, const std::string& title);
  ~SdlRenderer() override;
  bool ok() const { return renderer_ != nullptr; }

  int width() const override { return width_; }
  int height() const override { return height_; }

  const Texture* Art(std::string_view path, int pixelWidth, int pixelHeight) override;
  Vec2 ArtSize(std::string_view path) override;
  const Texture* Text(std::string_view text, const TextStyle& style) override;
  Vec2 TextureSize(const Texture* t) const override;
  Vec2 MeasureText(std::string_view text, const TextStyle& style) override;
  std::vector<std::string> WrapText(std::string_view text, const TextStyle& style,
                                    float maxWidthPx) override;

  void Submit(const Quad& quad) override;
  void SubmitGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices, SortKey key) override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  CacheStats cacheStats() const override;
  FrameStats frameStats() const override { return frameStats_; }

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
  struct Item {
    SortKey key;
    uint32_t seq;
    const Texture* texture;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    bool turned;  // a turned sprite the stage can draw
  };

  std::unique_ptr<Texture> MakeTexture(SDL_Surface* surface);
  const Texture* LoadArt(ArtEntry& entry, std::string_view path, int w, int h);
  TTF_Font* Font(int pixelSize, bool bold);
  void PushItem(const Texture* texture, SortKey key, uint32_t firstVertex, uint32_t firstIndex);
  void Flush();
  void DropUnused();
  void FitOutputSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless output
  SDL_Texture* target_ = nullptr;   // window mode: what each frame is drawn into
  int width_ = 0, height_ = 0;
  bool videoStarted_ = false;
  bool ttfStarted_ = false;

  std::map<std::string, ArtEntry, std::less<>> art_;
  std::map<TextKey, TextEntry, TextKeyLess> text_;
  std::map<int, TTF_Font*> fonts_;
  bool fontFailureLogged_ = false;
  bool drawFailureLogged_ = false;
  std::string scratch_;  // zero-terminated copies for SDL_ttf

  std::unique_ptr<TurnedQuadStage> turned_;  // the software renderer only
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  int64_t frame_ = 0;
  FrameStats frameStats_;
};

}  // namespace eng
