#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Drawable.h"
#include "engine/Fields.h"
#include "engine/Vec3.h"

namespace eng {

// A polyline of constant width: solid with mitred corners, or dashed (air lanes).
class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = true;  // false: points are in the object's local space
  float width = 0.1f;         // world units
  Color color = Color::White();
  float dashLength = 0;  // world units; 0 draws a solid line
  float gapLength = 0;
  bool loop = false;  // joins the last point back to the first

  void Draw(DrawContext& ctx) override;

  template <class V>
  void Fields(V& v) {
    v("points", points);
    v("useWorldSpace", useWorldSpace);
    v("width", width, {.min = 0});
    v("color", color);
    v("dashLength", dashLength, {.min = 0});
    v("gapLength", gapLength, {.min = 0});
    v("loop", loop);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
  }

 private:
  void AddSegment(Vec2 a, Vec2 b, float halfWidth);
  void BuildSolid(float halfWidth);
  void BuildDashed(float halfWidth, float dashPx, float gapPx);

  // Reused every frame.
  std::vector<Vec2> screen_;
  std::vector<Renderer::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
