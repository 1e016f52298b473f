#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Texture;

// SoftRenderer's pixel kernels, drawing into the rows [rowBegin, rowEnd) of an ARGB8888
// frame: upright sprites scaled with bilinear filtering, turned sprites by inverse mapping
// (nearest texel), triangles solid or textured with a top-left fill rule, so meshes that
// share edges have neither cracks nor pixels drawn twice. Textures are premultiplied; the
// colour is multiplied in and the result blended source-over. A pixel is covered when its
// centre is inside, so every band draws exactly its own rows of the same picture.
class Rasterizer {
 public:
  struct Point {
    float x, y;      // output pixels
    float u, v;      // 0..1 across the texture
    uint32_t color;  // straight ARGB8888
  };

  void SetTarget(uint32_t* pixels, int pitch, int width, int rowBegin, int rowEnd);

  // quad: top-left, top-right, bottom-right, bottom-left, axis-aligned; null texture: solid.
  void Upright(const Texture* texture, const Point* quad);
  // The same corners turned any way; one colour.
  void Turned(const Texture& texture, const Point* quad);
  // count indices, three a triangle, into points; null texture: solid.
  void Triangles(const Texture* texture, const Point* points, const int* indices, int count);

 private:
  void Triangle(const Texture* texture, const Point& a, const Point& b, const Point& c);
  uint32_t* Row(int y) const { return pixels_ + ptrdiff_t(y) * pitch_; }

  uint32_t* pixels_ = nullptr;
  int pitch_ = 0, width_ = 0, rowBegin_ = 0, rowEnd_ = 0;
  std::vector<uint32_t> span_;  // one row of source pixels before the blend
};

}  // namespace eng
