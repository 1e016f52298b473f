#pragma once
#include <optional>

#include "engine/Color.h"
#include "engine/Drawable.h"
#include "engine/Rect.h"

namespace eng {

class Canvas;
class RectTransform;

// Base of the UI widgets that draw: an image or a text on a canvas, laid out by the
// RectTransform on the same object. Draws nothing outside a canvas.
class UIGraphic : public Drawable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;    // takes clicks, and blocks them for what lies beneath
  Color tint = Color::White();  // multiplied in by a button's state; not authored

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  SortKey sortKey() const;  // the canvas's pass; tree order decides within a canvas
  // The part of the output this graphic may show: the viewports of the scroll views
  // above it, in output pixels; none when nothing clips it.
  std::optional<Rect> clipRect() const;
  // Whether a click at this output pixel lands on this graphic (ignores what covers it).
  bool Raycast(Vec2 pixel) const;

  void Draw(DrawContext& ctx) final;

 protected:
  // rect: output pixels of the layout rectangle; colour: color times tint.
  virtual void DrawIn(DrawContext& ctx, Rect rect, Color colour) = 0;
};

}  // namespace eng
