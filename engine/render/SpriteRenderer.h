#pragma once
#include "engine/Color.h"
#include "engine/Drawable.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {

// A picture in the world at the object's position, z rotation and scale, rasterised at the
// size it covers on screen. Without a sprite it draws a plain rectangle of its colour.
class SpriteRenderer : public Drawable {
 public:
  SpritePath sprite;
  Vec2 size{1, 1};  // world units before the object's scale
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void Draw(DrawContext& ctx) override;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("size", size);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
  }
};

}  // namespace eng
