#pragma once
#include <optional>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// Triangles for one UI draw, clipped on the CPU to an optional output-pixel rectangle
// (scroll view viewports), so clipping needs nothing from the renderer.
class UIMesh {
 public:
  explicit UIMesh(std::optional<Rect> clip) : clip_(clip) {}

  // A convex polygon in output pixels, clipped, then added as a triangle fan.
  void AddConvex(std::vector<Renderer::Vertex> polygon);
  bool empty() const { return indices_.empty(); }
  void Submit(Renderer& renderer, const Texture* texture, SortKey key) const;

  // Crops an axis-aligned quad (and its uv) to clip; false when nothing is left.
  static bool ClipQuad(Renderer::Quad& quad, const std::optional<Rect>& clip);
  static std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

 private:
  std::optional<Rect> clip_;
  std::vector<Renderer::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
