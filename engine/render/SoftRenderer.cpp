/*
 * Renders on the CPU, with one frame being recorded while worker threads draw the one before.
 * Submissions fill recording_ with points, indices and items; EndFrame sorts the items, lists them
 * per band of rows, swaps recording_ with drawing_ and starts the workers. Finish waits for them
 * and shows the result; BeginFrame, EndFrame and Screenshot call it first. Between Start and that
 * wait the workers use drawing_, frame_ and rasters_, so the main thread must not change them.
 * Without a window the picture simply stays in frame_.
 */
#include "engine/render/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

// Rows of a band: enough bands to share out among the threads, few enough that walking
// each band's items costs little.
constexpr int kBandRows = 16;

uint32_t Argb(Color c) {
  return uint32_t(c.a8()) << 24 | uint32_t(c.r8()) << 16 | uint32_t(c.g8()) << 8 | c.b8();
}

}  // namespace

SoftRenderer::SoftRenderer(bool headless, int width, int height, const std::string& title,
                           int threads)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), cache_(&MakeTexture) {
  if (!headless) {
    // The window's own surface, never one through a renderer: asked whether to use one,
    // SDL on Linux would create a GL context just to look at the driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoStarted_)
      window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width_, height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Asking for the surface here makes a window that cannot be drawn to fail at once, before ok_
    // is set or any worker exists.
    if (!window_ || !SDL_GetWindowSurface(window_)) {
      Log::Error(std::string("renderer: cannot open a window: ") + SDL_GetError());
      return;
    }
  }
  ok_ = true;
  workers_ = std::make_unique<BandWorkers>(threads > 0 ? threads : BandWorkers::ForThisMachine());
  FitOutputSize();
  // FitOutputSize allocates nothing without a window or a usable surface, so the frame gets its
  // memory here; otherwise the size already matches and this changes nothing.
  frame_.resize(size_t(width_) * size_t(height_));
  Screen::SetSize(width_, height_);
}

SoftRenderer::~SoftRenderer() {
  workers_.reset();  // waits for a frame still being drawn
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window draws at its surface's size, which follows resizes (and is in pixels where the
// system scales for high-DPI).
void SoftRenderer::FitOutputSize() {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  // An empty frame_ goes on even when the size matches, so that the first call allocates it.
  if (surface->w == width_ && surface->h == height_ && !frame_.empty()) return;
  width_ = surface->w;
  height_ = surface->h;
  frame_.assign(size_t(width_) * size_t(height_), 0);
  Screen::SetSize(width_, height_);
}

// Premultiplied ARGB rows, whatever the decoder produced.
std::unique_ptr<Texture> SoftRenderer::MakeTexture(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return nullptr;
  const int w = argb->w, h = argb->h;
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    // SDL may pad its rows, so the source steps by pitch in bytes while the copy is packed at w
    // pixels a row.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        ptrdiff_t(y) * argb->pitch);
    uint32_t* out = pixels.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = row[x], a = c >> 24;
      // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
      // plain division would give 100. At alpha 255 a channel is unchanged.
      auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
      out[x] = a << 24 | mul((c >> 16) & 0xff) << 16 | mul((c >> 8) & 0xff) << 8 | mul(c & 0xff);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return std::make_unique<Texture>(std::move(pixels), w, h);
}

// What lies wholly outside the frame is never queued.
void SoftRenderer::PushItem(const Texture* texture, Kind kind, uint32_t first, uint32_t count,
                            SortKey key, float minX, float maxX, float minY, float maxY) {
  if (!(maxX > 0 && minX < float(width_) && maxY > 0 && minY < float(height_))) return;
  // Rows from top up to but not including bottom, with a spare row that the kernels leave alone if
  // nothing covers it: y from 10.2 to 20.5 gives 10 and 22. An item that passed the test above
  // spans at least one row.
  const int top = std::max(0, int(std::floor(minY)));
  const int bottom = std::min(height_, int(std::ceil(maxY)) + 1);
  std::vector<Item>& items = recording_.items;
  // For a quad, first is the position of its four corners in points; for a mesh it is a position
  // in indices. DrawBand reads it according to kind.
  items.push_back({key, uint32_t(items.size()), texture, kind, first, count, top, bottom});
}

void SoftRenderer::Submit(const Quad& q) {
  // Counted before anything is rejected, so the statistics show how many submissions came in
  // beside how many items were left to draw.
  ++submissions_;
  if (q.tint.a8() == 0) return;  // blends to nothing
  if (q.texture && q.texture->pixels.empty()) return;
  std::vector<Rasterizer::Point>& points = recording_.points;
  std::vector<int>& indices = recording_.indices;
  const uint32_t first = uint32_t(points.size());
  const uint32_t color = Argb(q.tint);
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const Vertex& v : Corners(q)) {
    points.push_back({v.pos.x, v.pos.y, v.uv.x, v.uv.y, color});
    minX = std::min(minX, v.pos.x);
    maxX = std::max(maxX, v.pos.x);
    minY = std::min(minY, v.pos.y);
    maxY = std::max(maxY, v.pos.y);
  }
  // The Turned kernel takes its texture by reference and cannot draw a solid. A turned solid
  // therefore comes out as upright here, and the next test makes it a mesh.
  const Kind kind = q.angle == 0 || !q.texture ? Kind::upright : Kind::turned;
  if (kind == Kind::upright && q.angle != 0) {
    // A turned solid rectangle: two triangles over its corners.
    const uint32_t i0 = uint32_t(indices.size());
    // Mesh indices are positions in the frame's whole point array, which DrawBand hands to the
    // kernel, hence the added first.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(int(first) + i);
    PushItem(nullptr, Kind::mesh, i0, 6, q.key, minX, maxX, minY, maxY);
    return;
  }
  PushItem(q.texture, kind, first, 4, q.key, minX, maxX, minY, maxY);
}

void SoftRenderer::SubmitGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices, SortKey key) {
  ++submissions_;
  if (vertices.empty() || indices.size() < 3) return;
  if (texture && texture->pixels.empty()) return;
  std::vector<Rasterizer::Point>& points = recording_.points;
  std::vector<int>& out = recording_.indices;
  const uint32_t first = uint32_t(points.size()), i0 = uint32_t(out.size());
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  bool visible = false;
  for (const Vertex& v : vertices) {
    const uint32_t color = Argb(v.color);
    // One vertex with some alpha keeps the mesh, since the colour may fade across a triangle; it
    // is dropped only when all are fully transparent.
    visible = visible || color >> 24 != 0;
    points.push_back({v.pos.x, v.pos.y, v.uv.x, v.uv.y, color});
    // The bounds take in vertices that no triangle uses, so they can be too large but never cut
    // off a drawn one.
    minX = std::min(minX, v.pos.x);
    maxX = std::max(maxX, v.pos.x);
    minY = std::min(minY, v.pos.y);
    maxY = std::max(maxY, v.pos.y);
  }
  // Whole triangles only, and only of vertices that exist.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const int n = int(vertices.size());
    // One bad index drops its whole triangle; dropping the index alone would shift the corners of
    // every triangle after it.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    for (int i : {a, b, c}) out.push_back(int(first) + i);
  }
  const uint32_t count = uint32_t(out.size()) - i0;
  if (!visible || count == 0) {
    // Cuts both arrays back to their lengths at entry, so a rejected mesh leaves nothing behind.
    points.resize(first);
    out.resize(i0);
    return;
  }
  PushItem(texture, Kind::mesh, i0, count, key, minX, maxX, minY, maxY);
}

void SoftRenderer::BeginFrame(Color clear) {
  // The workers may still be writing frame_, which FitOutputSize can reallocate, so they must be
  // done first.
  Finish();
  FitOutputSize();
  // The background is made opaque whatever alpha the clear colour has.
  recording_.clear = 0xff000000u | (Argb(clear) & 0x00ffffffu);
  // After the swap in EndFrame these hold an older, finished frame; clearing them keeps their
  // memory for the new one.
  recording_.points.clear();
  recording_.indices.clear();
  recording_.items.clear();
  submissions_ = 0;
}

void SoftRenderer::DrawBand(int band) {
  // Runs on a worker thread. A band writes only its own rows and uses its own Rasterizer, and
  // drawing_ is only read, so bands need no locks and may run in any order.
  const int rowBegin = band * kBandRows, rowEnd = std::min(height_, rowBegin + kBandRows);
  std::fill(frame_.begin() + ptrdiff_t(rowBegin) * width_,
            frame_.begin() + ptrdiff_t(rowEnd) * width_, drawing_.clear);
  Rasterizer& raster = rasters_[size_t(band)];
  raster.SetTarget(frame_.data(), width_, width_, rowBegin, rowEnd);
  for (uint32_t i : drawing_.bands[size_t(band)]) {
    const Item& item = drawing_.items[i];
    switch (item.kind) {
      case Kind::upright:
        raster.Upright(item.texture, &drawing_.points[item.first]);
        break;
      case Kind::turned:
        raster.Turned(*item.texture, &drawing_.points[item.first]);
        break;
      case Kind::mesh:
        raster.Triangles(item.texture, drawing_.points.data(), &drawing_.indices[item.first],
                         int(item.count));
        break;
    }
  }
  // Copying here shares the work among the threads while the rows are likely still in cache.
  // shownPitch_ is in bytes, and a pixel takes four.
  if (shown_)
    for (int y = rowBegin; y < rowEnd; ++y)
      std::memcpy(shown_ + ptrdiff_t(y) * shownPitch_, frame_.data() + ptrdiff_t(y) * width_,
                  size_t(width_) * 4);
}

void SoftRenderer::EndFrame() {
  Finish();  // a frame ended without a BeginFrame must not be swapped under the workers
  std::vector<Item>& items = recording_.items;
  // The sequence number settles equal keys, which std::sort alone may reorder.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    return a.seq < b.seq;
  });
  frameStats_ = {submissions_, int(items.size()), 0};
  const Texture* previous = nullptr;
  for (const Item& item : items) {
    if (item.texture != previous) ++frameStats_.textureSwitches;
    previous = item.texture;
  }
  // Rounds up, so a height of 100 gives 7 bands, the last covering just rows 96 to 99.
  const int bands = (height_ + kBandRows - 1) / kBandRows;
  recording_.bands.resize(size_t(bands));
  for (auto& band : recording_.bands) band.clear();
  // Lists an item in each band it touches: rows 10 to 21 fall in bands 0 and 1. Walking the sorted
  // items leaves every band's list in drawing order too.
  for (size_t i = 0; i < items.size(); ++i)
    for (int b = items[i].top / kBandRows; b <= (items[i].bottom - 1) / kBandRows && b < bands; ++b)
      recording_.bands[size_t(b)].push_back(uint32_t(i));
  // Grown only while the workers are idle, because resizing moves the rasterizers they draw with.
  if (rasters_.size() < size_t(bands)) rasters_.resize(size_t(bands));
  // Textures are dropped only after seconds unused, never one this frame draws.
  cache_.EndFrame();
  std::swap(recording_, drawing_);
  drawn_ = false;
  // Nothing else touches the window's surface until Finish: SDL only replaces it when it is
  // asked for again, after a resize, in FitOutputSize.
  shown_ = nullptr;
  // Direct writing needs the frame's exact size, 32-bit pixels with the same colour layout (RGB888
  // ignores the top byte) and a surface that needs no locking. Otherwise shown_ stays null and
  // Finish copies the frame through SDL.
  if (SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
      surface && surface->w == width_ && surface->h == height_ && !SDL_MUSTLOCK(surface) &&
      (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
       surface->format->format == SDL_PIXELFORMAT_RGB888)) {
    shown_ = static_cast<uint8_t*>(surface->pixels);
    shownPitch_ = surface->pitch;
  }
  workers_->Start(bands, [this](int band) { DrawBand(band); });
}

// Waits for the frame being drawn, then shows it.
void SoftRenderer::Finish() {
  // A frame is waited for and shown once; later calls return here until EndFrame starts another.
  if (drawn_) return;
  workers_->Wait();
  drawn_ = true;
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // The bands wrote the surface already, unless a resize replaced it meanwhile.
  if (shown_ && surface->pixels == shown_) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // Wraps frame_ without copying it, so freeing this surface leaves the pixels alone.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32,
                                                          width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (frame) {
    // SDL blends surfaces that have alpha by default; the frame has to replace what the window
    // holds. If the sizes differ, the blit clips and does not scale.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, nullptr, surface, nullptr);
    SDL_FreeSurface(frame);
  }
  SDL_UpdateWindowSurface(window_);
}

bool SoftRenderer::Screenshot(const std::string& path) {
  // Waits until every band is written, so the image is the last frame ended, complete, with or
  // without a window.
  Finish();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32,
                                                         width_ * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool saved = PngFile::Save(shot, path);
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace eng
