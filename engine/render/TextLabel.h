#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Drawable.h"
#include "engine/Fields.h"

namespace eng {

// Text in the world (damage numbers, site labels), anchored at the object's position.
class TextLabel : public Drawable {
 public:
  std::string text;
  float size = 0.5f;  // font size in world units before the object's scale
  Color color = Color::White();
  TextAlign align = TextAlign::Center;  // which side of the text the anchor is on
  bool bold = true;

  void Draw(DrawContext& ctx) override;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("size", size, {.min = 0});
    v("color", color);
    v("align", align);
    v("bold", bold);
    v("sortingLayer", sortingLayer);
    v("sortingOrder", sortingOrder);
  }
};

}  // namespace eng
