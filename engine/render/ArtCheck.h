#pragma once
#include <cstddef>
#include <string>

#include "engine/Vec2.h"

namespace eng {

// Art files as the renderer reads them: the authored size of an SVG, and whether a file
// is one the renderer can draw at all.
class ArtCheck {
 public:
  static constexpr size_t kMaxBytes = 1 << 20;

  // Width and height of the root <svg> element, falling back to its viewBox; zero when
  // the file has neither.
  static Vec2 SvgSize(const std::string& file);
  // How far Problem looks: the file and its root (cheap), or also a decode of the picture
  // (rasterising every SVG costs more than the rest of a start).
  enum class Depth { root, decode };
  // Empty when the file is art the renderer can draw; else what is wrong with it. An SVG
  // must be one sized <svg> element, closed, within kMaxBytes, and (Depth::decode) rasterise.
  static std::string Problem(const std::string& file, Depth depth = Depth::decode);
};

}  // namespace eng
