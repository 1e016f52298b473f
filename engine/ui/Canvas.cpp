/*
 * Converts between output pixels and canvas units with one scale factor, worked out from the
 * current Screen size on each call, and flips y against the screen height.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/Screen.h"

namespace eng {

float Canvas::scaleFactor() {
  return std::min(Screen::width() / kReferenceWidth, Screen::height() / kReferenceHeight);
}

Vec2 Canvas::size() {
  float f = scaleFactor();
  return {Screen::width() / f, Screen::height() / f};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) {
  float f = scaleFactor();
  return {pixel.x / f, (Screen::height() - pixel.y) / f};
}

Vec2 Canvas::CanvasToScreen(Vec2 point) {
  float f = scaleFactor();
  return {point.x * f, Screen::height() - point.y * f};
}

Rect Canvas::CanvasToScreen(Rect rect) {
  float f = scaleFactor();
  // The top edge, y + h, becomes the pixel y: at 1920 x 1080, y 100 and h 50 give 930.
  return {rect.x * f, Screen::height() - (rect.y + rect.h) * f, rect.w * f, rect.h * f};
}

}  // namespace eng
