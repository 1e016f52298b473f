#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "engine/Renderer.h"

namespace eng {

// Triangles for one UI draw, clipped on the CPU to an optional output-pixel rectangle
// (scroll view viewports), so clipping needs nothing from the renderer. A mesh kept by
// its widget reuses its buffers from one build to the next.
class UIMesh {
 public:
  explicit UIMesh(std::optional<Rect> clip = std::nullopt) : clip_(clip) {}

  // Empties the mesh for a new build under clip; the buffers keep their capacity.
  void Clear(std::optional<Rect> clip);
  // A convex polygon in output pixels, clipped, then added as a triangle fan.
  void AddConvex(std::span<const Renderer::Vertex> polygon);
  void AddConvex(std::initializer_list<Renderer::Vertex> polygon) {
    AddConvex(std::span(polygon.begin(), polygon.size()));
  }
  bool empty() const { return indices_.empty(); }
  void Submit(Renderer& renderer, const Texture* texture, SortKey key) const;

  // Crops an axis-aligned quad (and its uv) to clip; false when nothing is left.
  static bool ClipQuad(Renderer::Quad& quad, const std::optional<Rect>& clip);
  static std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

 private:
  std::optional<Rect> clip_;
  std::vector<Renderer::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Renderer::Vertex> clipped_, scratch_;  // clipping passes
};

}  // namespace eng
