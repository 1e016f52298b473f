#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"

namespace eng {

class RectTransform;

// A viewport (the RectTransform on this object) that clips its descendants and lets the
// pointer drag its content along the allowed axes, kept inside the viewport's bounds.
// Normalised positions run 0..1: horizontal 0 shows the content's left edge, vertical 0
// its bottom edge.
class ScrollView : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  float horizontalNormalizedPosition() const;
  void horizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float value);

  // The output pixels an object may show: the viewports of the active scroll views
  // above it; none when nothing clips it.
  static std::optional<Rect> ClipAbove(const GameObject& object);

  // Moves the content by a pointer movement in canvas units, on the allowed axes.
  void Drag(Vec2 delta);
  // A turn of the mouse wheel, in lines (away from the user > 0): toward the top of a
  // vertical list, toward the left of a list that only scrolls sideways.
  void Wheel(float lines);
  static constexpr float kWheelStep = 120;  // canvas units a line

  template <class V>
  void Fields(V& v) {
    v("horizontal", horizontal);
    v("vertical", vertical);
  }

 private:
  float Position(int axis) const;
  void SetPosition(int axis, float value);
  void MoveContent(int axis, float canvasDelta);
};

}  // namespace eng
