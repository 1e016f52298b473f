#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/CachedRenderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

// The Renderer on SDL's accelerated renderer (asked for with --renderer gpu). Each frame is
// rendered into a target texture of the output size and copied to the window; screenshots
// are read back from the target.
class SdlRenderer final : public CachedRenderer {
 public:
  SdlRenderer(int width, int height, const std::string& title);
  ~SdlRenderer() override;
  bool ok() const { return renderer_ != nullptr; }

  int width() const override { return width_; }
  int height() const override { return height_; }

  void Submit(const Quad& quad) override;
  void SubmitGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices, SortKey key) override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  FrameStats frameStats() const override { return frameStats_; }

 private:
  TextureCache& textures() override { return *cache_; }
  const TextureCache& textures() const override { return *cache_; }
  struct Item {
    SortKey key;
    uint32_t seq;
    const Texture* texture;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
  };

  std::unique_ptr<Texture> MakeTexture(SDL_Surface* surface);
  void PushItem(const Texture* texture, SortKey key, uint32_t firstVertex, uint32_t firstIndex);
  void Flush();
  void FitOutputSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // what each frame is drawn into
  int width_ = 0, height_ = 0;
  bool videoStarted_ = false;

  std::unique_ptr<TextureCache> cache_;  // before renderer_ goes
  bool drawFailureLogged_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Item> items_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  FrameStats frameStats_;
};

}  // namespace eng
