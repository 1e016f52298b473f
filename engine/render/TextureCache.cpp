/*
 * Loads pictures and renders text on demand, keeping the results until they go unused. Art and
 * Text look in their maps first and stamp a hit with the current frame; a miss is decoded or
 * rendered to an SDL surface, which the maker turns into a texture. Failures are stored too, as
 * null textures, so a bad file is not read again on each draw. EndFrame advances the counter the
 * stamps are compared with, and its sweep destroys stale textures, so callers should ask again
 * rather than keep a returned pointer for long.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ContentPath.h"
#include "engine/Log.h"
#include "engine/render/ArtCheck.h"
#include "engine/resources/Resources.h"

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

// For v of 0 or more: 1 and 8 give 8, 9 gives 16.
int RoundUpTo8(int v) {
  return (v + 7) / 8 * 8;
}

// Step k above the fine range, on whole multiples of 8 px.
int CoarseArtStep(int k) {
  // The small subtraction keeps float error from adding a whole step: 256.0001 must give 256, not
  // 264.
  return RoundUpTo8(int(std::ceil(kFineArtPixels * std::exp2(k / kArtStepsPerOctave) - 1e-3f)));
}

int SnapArtSize(int v) {
  v = std::clamp(v, 1, kMaxArtPixels);
  if (v <= kFineArtPixels) return RoundUpTo8(v);
  int k = int(std::ceil(kArtStepsPerOctave * std::log2(float(v) / kFineArtPixels)));
  // For example, 136 lies 1.05 steps above 128, so k starts at 2, which would give 144; step 1 is
  // 135.6, lifted to 136, and already covers it.
  if (CoarseArtStep(k - 1) >= v) --k;  // rounding to 8 px lifted the step below enough
  return std::min(CoarseArtStep(k), kMaxArtPixels);
}

bool EndsWithSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
  // of a UTF-8 path can be.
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

}  // namespace

// A failed TTF_Init is not fatal: art still loads, while Font returns null and text comes out
// empty.
TextureCache::TextureCache(Maker make) : make_(std::move(make)) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(std::string("renderer: text unavailable: ") + TTF_GetError());
}

TextureCache::~TextureCache() {
  art_.clear();
  text_.clear();
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// An SVG is looked up by its snapped size, so requests for 130 and 136 pixels share one 136-pixel
// texture. A bitmap ignores the requested size and has a single entry under 0, 0. An SVG's w and h
// are at least 8 even when its authored size is unknown, and LoadArt tells the two kinds apart by
// that.
const Texture* TextureCache::Art(std::string_view path, int pixelWidth, int pixelHeight) {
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

const Texture* TextureCache::LoadArt(ArtEntry& entry, std::string_view path, int w, int h) {
  std::string file = ArtFile(path);
  SDL_Surface* surface = nullptr;
  // Read whole and capped, decoded from memory: a FIFO or a device is never opened.
  std::string why;
  const auto bytes = Resources::ReadCapped(file, ArtCheck::kMaxBytes, &why);
  // SDL_RWFromConstMem does not copy, so bytes must outlive rw. Both decoders leave rw open, and
  // it is closed once below.
  SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), int(bytes->size())) : nullptr;
  if (!bytes) {
    // Puts the read error where the log line below looks for its reason.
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
  std::unique_ptr<Texture> texture = surface ? make_(surface) : nullptr;
  if (!texture && !entry.failureLogged) {
    entry.failureLogged = true;
    Log::Error("art: cannot load " + file + ": " + IMG_GetError());
  }
  // Stored even when null, so a failed size is not tried again while it is still being asked for.
  // The returned pointer is to the texture itself, so it survives growth of the vector.
  entry.sizes.push_back({w, h, std::move(texture), frame_});
  return entry.sizes.back().texture.get();
}

// A bitmap has to be loaded to learn its size, and that texture stays in the cache. An SVG's size
// is read from its file once and kept, whatever the result.
Vec2 TextureCache::ArtSize(std::string_view path) {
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

TTF_Font* TextureCache::Font(int pixelSize, bool bold) {
  if (!ttfStarted_) return nullptr;
  // Size and weight share one int: 12 regular is 24, 12 bold is 25.
  int key = pixelSize * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kFontBold : kFontRegular, pixelSize);
  if (!font && !fontFailureLogged_) {
    fontFailureLogged_ = true;
    Log::Error(std::string("text: cannot open font: ") + TTF_GetError());
  }
  // A null font is stored too, so a failed open is not repeated for that size and weight.
  fonts_.emplace(key, font);
  return font;
}

const Texture* TextureCache::Text(std::string_view text, const TextStyle& style) {
  text = WithoutTrailingNewlines(text);
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  // Bit 0 is bold and the alignment sits above it, so the same words aligned differently are
  // separate textures.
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
        // Alignment is state of the font, which texts of other alignments share, so it is set
        // before each wrapped render. The wrap width of 0 below breaks lines at newlines only.
        TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, 0);
      }
      if (surface) entry.texture = make_(surface);
    }
    it = text_.emplace(TextKey{std::string(text), style.pixelSize, flags}, std::move(entry)).first;
  }
  it->second.lastUsedFrame = frame_;
  return it->second.texture.get();
}

Vec2 TextureCache::MeasureText(std::string_view text, const TextStyle& style) {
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
  // An empty line adds height but no width: three lines with an empty middle one measure two line
  // skips plus one font height.
  return {float(widest), float(TTF_FontLineSkip(font) * (lines - 1) + TTF_FontHeight(font))};
}

// Fills lines greedily, measuring the whole candidate line for each added word. Newlines always
// break, so empty text gives one empty line and a trailing newline adds one. Without a font the
// measured width is 0 and words are not wrapped.
std::vector<std::string> TextureCache::WrapText(std::string_view text, const TextStyle& style,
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
      // Repeated spaces give empty words; skipping them leaves single spaces between words.
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
      // The first word is taken unmeasured, so one wider than the limit gets its own line uncut.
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

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEvery == 0) DropUnused();
}

// Entries themselves stay: they remember the authored size and a logged failure.
void TextureCache::DropUnused() {
  // With a sweep every 60 frames, a texture goes 181 to 240 frames after its last use.
  auto stale = [&](int64_t lastUsed) { return frame_ - lastUsed > kKeepFrames; };
  std::erase_if(text_, [&](const auto& kv) { return stale(kv.second.lastUsedFrame); });
  for (auto& [path, entry] : art_)
    std::erase_if(entry.sizes, [&](const SizedArt& s) { return stale(s.lastUsedFrame); });
}

// Failed entries count too until they are swept.
Renderer::CacheStats TextureCache::stats() const {
  Renderer::CacheStats stats;
  for (const auto& [path, entry] : art_) stats.art += entry.sizes.size();
  stats.text = text_.size();
  return stats;
}

}  // namespace eng
