/*
 * Queues quads and meshes during a frame and draws them all at its end through SDL's geometry
 * calls. Submissions append to shared vertex and index arrays, and each item records its ranges
 * there with a sort key. EndFrame sorts the items, merges neighbours into batches, draws them into
 * a target texture and copies that to the window. BeginFrame empties the queue, so submissions
 * belong between the two calls. A failed constructor leaves no renderer and no cache, so ok() must
 * hold before a frame is started.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color c) {
  return {c.r8(), c.g8(), c.b8(), c.a8()};
}

}  // namespace

SdlRenderer::SdlRenderer(int width, int height, const std::string& title)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // SDL reads these hints when it creates the renderer and its textures, so they are set before
  // either exists.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (videoStarted_)
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width_, height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) {
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // No GPU: SDL's software renderer still supports render targets.
    if (!renderer_)
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  // A failed video start or window also ends up here, because renderer_ is then still null.
  if (!renderer_) {
    Log::Error(std::string("renderer: cannot create: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  cache_ = std::make_unique<TextureCache>([this](SDL_Surface* s) { return MakeTexture(s); });
  FitOutputSize();
  // FitOutputSize publishes nothing when SDL cannot report a size; this call still publishes the
  // requested one.
  Screen::SetSize(width_, height_);
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the SDL renderer, which frees them when it is destroyed, so the cache and
  // the target go first, then the renderer, its window and the subsystem.
  cache_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The output follows the drawable size (resizes, high-DPI); the target texture matches it.
void SdlRenderer::FitOutputSize() {
  int w = 0, h = 0;
  // While a target is bound, SDL reports that texture's size, and a window resize would go
  // unnoticed.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  // Testing target_ as well makes the first call create it even at an unchanged size, and retries
  // in the next frame after a failed creation.
  if (target_ && w == width_ && h == height_) return;
  if (target_) SDL_DestroyTexture(target_);
  width_ = w;
  height_ = h;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) Log::Error(std::string("renderer: no render target: ") + SDL_GetError());
  Screen::SetSize(width_, height_);
}

std::unique_ptr<Texture> SdlRenderer::MakeTexture(SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  // Takes over the surface: its size is read before it is freed, and it is freed whether or not
  // the texture was made.
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_unique<Texture>(t, w, h);
}

void SdlRenderer::PushItem(const Texture* texture, SortKey key, uint32_t firstVertex,
                           uint32_t firstIndex) {
  // The counts are what the arrays have grown by since the given starts, so callers append their
  // vertices and indices first. The sequence number is the item's place in the queue.
  items_.push_back({key, uint32_t(items_.size()), texture, firstVertex,
                    uint32_t(vertices_.size()) - firstVertex, firstIndex,
                    uint32_t(indices_.size()) - firstIndex});
}

void SdlRenderer::Submit(const Quad& q) {
  if (q.tint.a8() == 0) return;  // blends to nothing; a full-screen one still costs a pass
  uint32_t v0 = uint32_t(vertices_.size()), i0 = uint32_t(indices_.size());
  for (const Vertex& v : Corners(q))
    vertices_.push_back({{v.pos.x, v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  // Two triangles sharing the diagonal from corner 0 to corner 2. Indices count from the item's
  // own first vertex until Flush rebases them.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
  PushItem(q.texture, q.key, v0, i0);
}

void SdlRenderer::SubmitGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices, SortKey key) {
  if (vertices.empty() || indices.empty()) return;
  uint32_t v0 = uint32_t(vertices_.size()), i0 = uint32_t(indices_.size());
  for (const Vertex& v : vertices)
    vertices_.push_back({{v.pos.x, v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  for (int i : indices)
    if (i >= 0 && size_t(i) < vertices.size()) indices_.push_back(i);
  PushItem(texture, key, v0, i0);
}

void SdlRenderer::BeginFrame(Color clear) {
  // Comes before the target is bound, because it unbinds the current one and may replace it.
  FitOutputSize();
  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
  SDL_RenderClear(renderer_);
  vertices_.clear();
  indices_.clear();
  items_.clear();
}

// Sorted by key, submission order within a key; neighbours that share a texture go to SDL
// as one geometry call.
void SdlRenderer::Flush() {
  // std::sort is not stable, so the sequence number has to settle equal keys.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    return a.seq < b.seq;
  });
  frameStats_ = {int(items_.size()), 0, 0};
  const Texture* previous = nullptr;
  for (size_t i = 0; i < items_.size();) {
    const Texture* texture = items_[i].texture;
    batchVertices_.clear();
    batchIndices_.clear();
    // Only neighbours merge, since joining items further apart would change the drawing order:
    // textures A, A, B, A make three calls.
    for (; i < items_.size() && items_[i].texture == texture; ++i) {
      const Item& item = items_[i];
      int base = int(batchVertices_.size());
      batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                            vertices_.begin() + item.firstVertex + item.vertexCount);
      // Shifts an item's indices past the vertices already in the batch: for a second quad base is
      // 4, so 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
      for (uint32_t k = 0; k < item.indexCount; ++k)
        batchIndices_.push_back(base + indices_[item.firstIndex + k]);
    }
    ++frameStats_.drawCalls;
    // Starting from null means that a first batch without a texture is not counted as a switch.
    if (texture != previous) ++frameStats_.textureSwitches;
    previous = texture;
    // SDL refuses a whole call over one bad vertex; say so once rather than lose it quietly.
    if (SDL_RenderGeometry(renderer_, texture ? texture->sdl : nullptr, batchVertices_.data(),
                           int(batchVertices_.size()), batchIndices_.data(),
                           int(batchIndices_.size())) != 0 &&
        !drawFailureLogged_) {
      drawFailureLogged_ = true;
      Log::Error(std::string("renderer: a draw call failed: ") + SDL_GetError());
    }
  }
}

void SdlRenderer::EndFrame() {
  Flush();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  // Comes after Flush, which still reads the Texture pointers held by the queued items.
  cache_->EndFrame();
}

bool SdlRenderer::Screenshot(const std::string& path) {
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  // Reads the target and not the window, whose contents are undefined once presented; the target
  // keeps the last frame until BeginFrame clears it.
  SDL_SetRenderTarget(renderer_, target_);
  const bool read = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                 shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool saved = PngFile::Save(read ? shot : nullptr, path);
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
