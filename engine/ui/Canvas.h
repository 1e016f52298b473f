#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"

namespace eng {

// A screen-space overlay holding UI widgets. Layout is in canvas units: the 1920 x 1080
// reference scaled by min(width / 1920, height / 1080), so the canvas is at least the
// reference size in both directions and grows along the longer side. Canvas units have
// y up from the bottom-left corner; output pixels have y down from the top-left.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  int sortingOrder = 0;  // canvases with a higher order draw on top and take clicks first

  int32_t pass() const { return 1000 + sortingOrder; }

  static float scaleFactor();  // output pixels per canvas unit
  static Vec2 size();          // canvas units
  static Vec2 ScreenToCanvas(Vec2 pixel);
  static Vec2 CanvasToScreen(Vec2 point);
  static Rect CanvasToScreen(Rect rect);

  template <class V>
  void Fields(V& v) {
    v("sortingOrder", sortingOrder, {.min = -1000, .max = 1000000});
  }
};

}  // namespace eng
