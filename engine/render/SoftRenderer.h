#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/CachedRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextureCache.h"

namespace eng {

class BandWorkers;

// The Renderer on the CPU: each frame is drawn into an ARGB8888 frame in system memory, in
// horizontal bands drawn in parallel, every band drawing all items in order clipped to its
// rows, so the picture is the same whatever the number of threads. The bands of a frame
// are drawn while the game goes on to the next one: the next BeginFrame (or a screenshot)
// waits for them, then shows the frame. Headless, the frame stays in memory; in a window
// it is copied to the window's own surface (no GL context at all).
class SoftRenderer final : public CachedRenderer {
 public:
  // threads: bands drawn at once; 0 picks from the machine's cores.
  SoftRenderer(bool headless, int width, int height, const std::string& title, int threads = 0);
  ~SoftRenderer() override;
  bool ok() const { return ok_; }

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
  TextureCache& textures() override { return cache_; }
  const TextureCache& textures() const override { return cache_; }
  enum class Kind : uint8_t { upright, turned, mesh };
  struct Item {
    SortKey key;
    uint32_t seq;
    const Texture* texture;
    Kind kind;
    uint32_t first, count;  // points of a quad; indices of a mesh
    int top, bottom;        // rows it may touch
  };

  // What one frame draws.
  struct Batch {
    std::vector<Rasterizer::Point> points;
    std::vector<int> indices;
    std::vector<Item> items;
    std::vector<std::vector<uint32_t>> bands;  // per band, the items over its rows in order
    uint32_t clear = 0;
  };

  static std::unique_ptr<Texture> MakeTexture(SDL_Surface* surface);
  void PushItem(const Texture* texture, Kind kind, uint32_t first, uint32_t count, SortKey key,
                float minX, float maxX, float minY, float maxY);
  void FitOutputSize();
  void DrawBand(int band);
  void Finish();

  SDL_Window* window_ = nullptr;
  // The window's surface when it holds 32-bit pixels of the frame's layout: the bands copy
  // their rows into it as they finish. Null: the finished frame is converted there.
  uint8_t* shown_ = nullptr;
  int shownPitch_ = 0;
  bool videoStarted_ = false;
  bool ok_ = false;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> frame_;  // what each frame is drawn into
  TextureCache cache_;

  // The frame being submitted, and the one before it, which the workers draw meanwhile.
  Batch recording_, drawing_;
  bool drawn_ = true;  // drawing_ is finished and shown
  int submissions_ = 0;
  std::unique_ptr<BandWorkers> workers_;
  std::vector<Rasterizer> rasters_;  // one per band
  FrameStats frameStats_;
};

}  // namespace eng
