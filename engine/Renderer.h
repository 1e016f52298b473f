#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace eng {

struct Texture;  // opaque; lives as long as the Renderer

// Draw order of one submission: pass (world first, then each canvas by its sorting
// order), sorting layer, order in layer; equal keys keep submission order.
struct SortKey {
  int32_t pass = 0;
  int32_t layer = 0;
  int32_t order = 0;
  bool operator<(const SortKey& o) const {
    if (pass != o.pass) return pass < o.pass;
    if (layer != o.layer) return layer < o.layer;
    return order < o.order;
  }
};

// Horizontal alignment of text: of the lines within a multi-line texture, and of a label
// around its anchor point.
enum class TextAlign : int32_t { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  bool bold = true;  // DejaVu Sans Bold for titles and numbers, DejaVu Sans otherwise
  TextAlign align = TextAlign::Left;
};

// Draws into the window, or into an off-screen surface when headless, with the same
// software-compatible code path so headless and window screenshots match. Submissions
// are collected during the draw phase, sorted by key and flushed in batches.
class Renderer {
 public:
  struct Quad {
    const Texture* texture = nullptr;  // null: a solid rectangle
    Vec2 center;                       // output pixels, y down
    Vec2 size;                         // output pixels
    float angle = 0;                   // degrees, counter-clockwise as seen on screen
    Color tint = Color::White();
    Rect uv{0, 0, 1, 1};  // part of the texture to show (fill amounts)
    bool flipX = false, flipY = false;
    SortKey key;
  };
  struct Vertex {
    Vec2 pos;  // output pixels
    Color color = Color::White();
    Vec2 uv;
  };

  // software: drawn on the CPU (SoftRenderer); gpu: SDL's accelerated renderer, in a window.
  enum class Kind { software, gpu };
  // headless: no window, always software; width x height is the output size either way.
  static std::unique_ptr<Renderer> Create(bool headless, int width, int height,
                                          const std::string& title, Kind kind = Kind::software);
  // The corners of a quad as drawn: top-left, top-right, bottom-right, bottom-left of the
  // picture, turned by its angle, with the texture coordinates its part and flips give.
  static std::array<Vertex, 4> Corners(const Quad& quad);
  virtual ~Renderer() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  // Art under content/art, rasterised once for each pixel size it is drawn at, snapped up
  // to coarse steps (SVG), or loaded once (PNG); dropped when not drawn for a few seconds.
  // Returns null and logs once when the file is missing or broken.
  virtual const Texture* Art(std::string_view path, int pixelWidth, int pixelHeight) = 0;
  // Size the art was authored at (the SVG's width/height), or 0,0 when unknown.
  virtual Vec2 ArtSize(std::string_view path) = 0;
  // A texture of the text, cached until the same text/style is no longer drawn.
  virtual const Texture* Text(std::string_view text, const TextStyle& style) = 0;
  virtual Vec2 TextureSize(const Texture* t) const = 0;
  // Pixel size of the text as Text would draw it; lines split on '\n'.
  virtual Vec2 MeasureText(std::string_view text, const TextStyle& style) = 0;
  // Lines of the text broken at spaces so each fits maxWidthPx where possible (a word
  // longer than the width gets a line of its own); '\n' always breaks.
  virtual std::vector<std::string> WrapText(std::string_view text, const TextStyle& style,
                                            float maxWidthPx) = 0;

  virtual void Submit(const Quad& quad) = 0;
  // Triangles (indices into vertices), textured or solid.
  virtual void SubmitGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                              const std::vector<int>& indices, SortKey key) = 0;

  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;  // sort, flush, present
  // The last finished frame as a PNG file.
  virtual bool Screenshot(const std::string& path) = 0;

  // Textures held by the caches (benchmarks and tests watch these).
  struct CacheStats {
    size_t art = 0;   // one per path and rasterised size, failed loads included
    size_t text = 0;  // one per text and style still in use
  };
  virtual CacheStats cacheStats() const = 0;
  // What the last finished frame sent to the graphics library.
  struct FrameStats {
    int submissions = 0;      // quads and meshes submitted
    int drawCalls = 0;        // calls that draw
    int textureSwitches = 0;  // calls whose texture differs from the call before
  };
  virtual FrameStats frameStats() const = 0;
};

}  // namespace eng

template <>
struct eng::EnumNames<eng::TextAlign> {
  static constexpr std::string_view names[] = {"Left", "Center", "Right"};
};
