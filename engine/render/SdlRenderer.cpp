#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/ContentPath.h"
#include "engine/Log.h"
#include "engine/render/ArtCheck.h"
#include "engine/render/TurnedQuadStage.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxArtPixels = 4096;
// Text and art textures not drawn for this many frames (3 s at 60 Hz) are dropped.
constexpr int64_t kKeepFrames = 180;
constexpr int64_t kSweepEvery = 60;
// Art sizes snap up to multiples of 8 px up to here, then to steps of a twelfth of an
// octave (about 6 %), so a sprite whose scale animates reuses a few rasterisations.
constexpr int kFineArtPixels = 128;
constexpr float kArtStepsPerOctave = 12;

int RoundUpTo8(int v) {
  return (v + 7) / 8 * 8;
}

// Step k above the fine range, on whole multiples of 8 px.
int CoarseArtStep(int k) {
  return RoundUpTo8(int(std::ceil(kFineArtPixels * std::exp2(k / kArtStepsPerOctave) - 1e-3f)));
}

int SnapArtSize(int v) {
  v = std::clamp(v, 1, kMaxArtPixels);
  if (v <= kFineArtPixels) return RoundUpTo8(v);
  int k = int(std::ceil(kArtStepsPerOctave * std::log2(float(v) / kFineArtPixels)));
  if (CoarseArtStep(k - 1) >= v) --k;  // rounding to 8 px lifted the step below enough
  return std::min(CoarseArtStep(k), kMaxArtPixels);
}

bool EndsWithSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

std::string ArtFile(std::string_view path) {
  return ContentPath() + "/art/" + std::string(path);
}

// SDL_ttf draws no line for a trailing newline; measuring must agree.
std::string_view WithoutTrailingNewlines(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

SDL_Color ToSdl(Color c) {
  return {c.r8(), c.g8(), c.b8(), c.a8()};
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(bool headless, int width, int height,
                                           const std::string& title) {
  auto r = std::make_unique<SdlRenderer>(headless, width, height, title);
  if (!r->ok()) return nullptr;
  return r;
}

SdlRenderer::SdlRenderer(bool headless, int width, int height, const std::string& title)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoStarted_)
      window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width_, height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
      renderer_ = SDL_CreateRenderer(
          window_, -1,
          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
      // No GPU: the software renderer still supports render targets.
      if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
  }
  if (!renderer_) {
    Log::Error(std::string("renderer: cannot create: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    turned_ = std::make_unique<TurnedQuadStage>(renderer_);
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(std::string("renderer: text unavailable: ") + TTF_GetError());
  FitOutputSize();
  Screen::SetSize(width_, height_);
}

SdlRenderer::~SdlRenderer() {
  art_.clear();
  text_.clear();
  turned_.reset();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Window mode follows the drawable size (resizes, high-DPI); the target texture matches it.
void SdlRenderer::FitOutputSize() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (target_ && w == width_ && h == height_) return;
  if (target_) SDL_DestroyTexture(target_);
  width_ = w;
  height_ = h;
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target_) Log::Error(std::string("renderer: no render target: ") + SDL_GetError());
  Screen::SetSize(width_, height_);
}

std::unique_ptr<Texture> SdlRenderer::MakeTexture(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_Surface* pixels =
      t && turned_ ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto texture = std::make_unique<Texture>(t, w, h);
  texture->pixels = pixels;
  return texture;
}

const Texture* SdlRenderer::Art(std::string_view path, int pixelWidth, int pixelHeight) {
  if (path.empty()) return nullptr;
  auto it = art_.find(path);
  if (it == art_.end()) it = art_.emplace(std::string(path), ArtEntry{}).first;
  ArtEntry& entry = it->second;
  int w = 0, h = 0;
  if (EndsWithSvg(path)) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
      Vec2 authored = ArtSize(path);
      pixelWidth = int(std::ceil(authored.x));
      pixelHeight = int(std::ceil(authored.y));
    }
    w = SnapArtSize(pixelWidth);
    h = SnapArtSize(pixelHeight);
  }
  for (SizedArt& s : entry.sizes)
    if (s.w == w && s.h == h) {
      s.lastUsedFrame = frame_;
      return s.texture.get();
    }
  return LoadArt(entry, path, w, h);
}

const Texture* SdlRenderer::LoadArt(ArtEntry& entry, std::string_view path, int w, int h) {
  std::string file = ArtFile(path);
  SDL_Surface* surface = nullptr;
  // Read whole and capped, decoded from memory: a FIFO or a device is never opened.
  std::string why;
  const auto bytes = Resources::ReadCapped(file, ArtCheck::kMaxBytes, &why);
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), int(bytes->size())) : nullptr;
  if (!bytes) {
    IMG_SetError("%s", why.c_str());
  } else if (w > 0) {
    // Only files with a sized <svg> root go to the rasteriser, which leaks on anything else.
    const Vec2 authored = ArtSize(path);
    if (authored.x > 0 && authored.y > 0)
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
    else
      IMG_SetError("not an SVG with a width and height or a viewBox");
  } else {
    surface = IMG_Load_RW(rw, 0);
  }
  if (rw) SDL_RWclose(rw);
  std::unique_ptr<Texture> texture = MakeTexture(surface);
  if (!texture && !entry.failureLogged) {
    entry.failureLogged = true;
    Log::Error("art: cannot load " + file + ": " + IMG_GetError());
  }
  entry.sizes.push_back({w, h, std::move(texture), frame_});
  return entry.sizes.back().texture.get();
}

Vec2 SdlRenderer::ArtSize(std::string_view path) {
  if (path.empty()) return {};
  if (!EndsWithSvg(path)) {
    const Texture* t = Art(path, 0, 0);
    return t ? Vec2{float(t->w), float(t->h)} : Vec2{};
  }
  auto it = art_.find(path);
  if (it == art_.end()) it = art_.emplace(std::string(path), ArtEntry{}).first;
  ArtEntry& entry = it->second;
  if (!entry.sizeRead) {
    entry.sizeRead = true;
    entry.authoredSize = ArtCheck::SvgSize(ArtFile(path));
  }
  return entry.authoredSize;
}

TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
  if (!ttfStarted_) return nullptr;
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
  if (!font && !fontFailureLogged_) {
    fontFailureLogged_ = true;
    Log::Error(std::string("text: cannot open font: ") + TTF_GetError());
  }
  fonts_.emplace(key, font);
  return font;
}

const Texture* SdlRenderer::Text(std::string_view text, const TextStyle& style) {
  text = WithoutTrailingNewlines(text);
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  int flags = (style.bold ? 1 : 0) | int(style.align) << 1;
  auto it = text_.find(TextKeyView{text, style.pixelSize, flags});
  if (it == text_.end()) {
    TextEntry entry;
    if (TTF_Font* font = Font(style.pixelSize, style.bold)) {
      scratch_.assign(text);
      SDL_Color white{255, 255, 255, 255};  // tinted per draw
      SDL_Surface* surface = nullptr;
      if (scratch_.find('\n') == std::string::npos) {
        surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
      } else {
        TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, 0);
      }
      entry.texture = MakeTexture(surface);
    }
    it = text_.emplace(TextKey{std::string(text), style.pixelSize, flags}, std::move(entry)).first;
  }
  it->second.lastUsedFrame = frame_;
  return it->second.texture.get();
}

Vec2 SdlRenderer::TextureSize(const Texture* t) const {
  return t ? Vec2{float(t->w), float(t->h)} : Vec2{};
}

Vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style) {
  text = WithoutTrailingNewlines(text);
  TTF_Font* font =
      text.empty() || style.pixelSize <= 0 ? nullptr : Font(style.pixelSize, style.bold);
  if (!font) return {};
  int widest = 0, lines = 0;
  for (size_t start = 0; start <= text.size(); ++lines) {
    size_t end = std::min(text.find('\n', start), text.size());
    scratch_.assign(text.substr(start, end - start));
    int w = 0, h = 0;
    if (!scratch_.empty()) TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
    widest = std::max(widest, w);
    start = end + 1;
  }
  return {float(widest), float(TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font))};
}

std::vector<std::string> SdlRenderer::WrapText(std::string_view text, const TextStyle& style,
                                               float maxWidthPx) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    for (size_t w = 0; w < paragraph.size();) {
      size_t wordEnd = std::min(paragraph.find(' ', w), paragraph.size());
      std::string_view word = paragraph.substr(w, wordEnd - w);
      w = wordEnd + 1;
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
      if (line.empty() || MeasureText(candidate, style).x <= maxWidthPx) {
        line = std::move(candidate);
      } else {
        lines.push_back(std::move(line));
        line = std::string(word);
      }
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void SdlRenderer::PushItem(const Texture* texture, SortKey key, uint32_t firstVertex,
                           uint32_t firstIndex) {
  items_.push_back({key, uint32_t(items_.size()), texture, firstVertex,
                    uint32_t(vertices_.size()) - firstVertex, firstIndex,
                    uint32_t(indices_.size()) - firstIndex, false});
}

void SdlRenderer::Submit(const Quad& q) {
  if (q.tint.a8() == 0) return;  // blends to nothing; a full-screen one still costs a pass
  uint32_t v0 = uint32_t(vertices_.size()), i0 = uint32_t(indices_.size());
  // Counter-clockwise on screen, where y points down.
  float rad = q.angle * std::numbers::pi_v<float> / 180.f;
  float c = std::cos(rad), s = std::sin(rad);
  float hx = q.size.x * 0.5f, hy = q.size.y * 0.5f;
  float u0 = q.uv.x, u1 = q.uv.x + q.uv.w, v0uv = q.uv.y, v1uv = q.uv.y + q.uv.h;
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0uv, v1uv);
  const float corners[4][4] = {
      {-hx, -hy, u0, v0uv}, {hx, -hy, u1, v0uv}, {hx, hy, u1, v1uv}, {-hx, hy, u0, v1uv}};
  SDL_Color color = ToSdl(q.tint);
  for (const auto& k : corners) {
    SDL_FPoint p{q.center.x + k[0] * c + k[1] * s, q.center.y - k[0] * s + k[1] * c};
    vertices_.push_back({p, color, {k[2], k[3]}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
  PushItem(q.texture, q.key, v0, i0);
  items_.back().turned = q.angle != 0 && q.texture && q.texture->pixels;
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
  FitOutputSize();
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawColor(renderer_, clear.r8(), clear.g8(), clear.b8(), 255);
  SDL_RenderClear(renderer_);
  vertices_.clear();
  indices_.clear();
  items_.clear();
}

// Sorted by key, submission order within a key; neighbours that share a texture go to SDL
// as one geometry call, except turned sprites the stage draws, each one copy.
void SdlRenderer::Flush() {
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.key < b.key) return true;
    if (b.key < a.key) return false;
    return a.seq < b.seq;
  });
  frameStats_ = {int(items_.size()), 0, 0};
  const SDL_Texture* previous = nullptr;
  auto counted = [&](const SDL_Texture* texture) {
    ++frameStats_.drawCalls;
    if (texture != previous) ++frameStats_.textureSwitches;
    previous = texture;
  };
  for (size_t i = 0; i < items_.size();) {
    if (items_[i].turned) {
      using Result = TurnedQuadStage::Result;
      const Result r =
          turned_->Draw(*items_[i].texture, &vertices_[items_[i].firstVertex], width_, height_);
      if (r == Result::copied) counted(turned_->texture());
      if (r != Result::refused) {
        ++i;
        continue;
      }
    }
    const Texture* texture = items_[i].texture;
    batchVertices_.clear();
    batchIndices_.clear();
    for (bool first = true;
         i < items_.size() && items_[i].texture == texture && (first || !items_[i].turned);
         ++i, first = false) {
      const Item& item = items_[i];
      int base = int(batchVertices_.size());
      batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                            vertices_.begin() + item.firstVertex + item.vertexCount);
      for (uint32_t k = 0; k < item.indexCount; ++k)
        batchIndices_.push_back(base + indices_[item.firstIndex + k]);
    }
    counted(texture ? texture->sdl : nullptr);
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
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
  ++frame_;
  if (frame_ % kSweepEvery == 0) DropUnused();
}

// Entries themselves stay: they remember the authored size and a logged failure.
void SdlRenderer::DropUnused() {
  auto stale = [&](int64_t lastUsed) { return frame_ - lastUsed > kKeepFrames; };
  std::erase_if(text_, [&](const auto& kv) { return stale(kv.second.lastUsedFrame); });
  for (auto& [path, entry] : art_)
    std::erase_if(entry.sizes, [&](const SizedArt& s) { return stale(s.lastUsedFrame); });
}

bool SdlRenderer::Screenshot(const std::string& path) {
  // Only a new or a regular file: writing to a FIFO would wait for a reader forever.
  std::error_code ec;
  const auto kind = std::filesystem::status(path, ec).type();
  if (kind != std::filesystem::file_type::not_found &&
      kind != std::filesystem::file_type::regular) {
    Log::Error("screenshot: cannot write " + path + ": not a regular file");
    return false;
  }
  bool saved = false;
  if (surface_) {
    saved = IMG_SavePNG(surface_, path.c_str()) == 0;
  } else if (target_) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetRenderTarget(renderer_, target_);
    saved = shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_FreeSurface(shot);
  }
  if (!saved) Log::Error("screenshot: cannot write " + path + ": " + SDL_GetError());
  return saved;
}

Renderer::CacheStats SdlRenderer::cacheStats() const {
  CacheStats stats;
  for (const auto& [path, entry] : art_) stats.art += entry.sizes.size();
  stats.text = text_.size();
  return stats;
}

}  // namespace eng
