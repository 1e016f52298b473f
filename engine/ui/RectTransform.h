#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"

namespace eng {

class Canvas;

// The layout rectangle of a UI object inside its parent's rectangle (the canvas for the
// topmost ones). Anchors are fractions of the parent rectangle; with both anchors at one
// point the size is sizeDelta, otherwise sizeDelta is added to the anchored span. The
// object's local scale (x, y) scales it and its children about its pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;  // pivot from the anchors' reference point, canvas units
  Vec2 sizeDelta{100, 100};

  // Anchors at 0..1 with the given inset on every side: fills the parent.
  void Stretch(float inset = 0);

  Rect rect() const;        // canvas units, y up, scales applied
  Rect screenRect() const;  // output pixels, y down
  Vec2 worldScale() const;  // product of the scales up to the canvas
  Canvas* canvas() const;   // the nearest canvas above (or on) this object

  // While one is alive, each object's layout is worked out once and then remembered: for
  // queries over many widgets in one go (a tap looks at every raycast target) that move
  // nothing while it lives. Nested ones keep the outer one's results.
  class LayoutMemo {
   public:
    LayoutMemo();
    ~LayoutMemo();
    LayoutMemo(const LayoutMemo&) = delete;
    LayoutMemo& operator=(const LayoutMemo&) = delete;

   private:
    bool outer_;
  };

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
  }

 private:
  struct Frame {
    Rect rect;
    Vec2 scale;
  };
  Frame Layout() const;
  Frame LayoutNow() const;

  mutable uint64_t memoStamp_ = 0;  // the memo this layout was remembered in
  mutable Frame memo_;
};

}  // namespace eng
