/*
 * Works out a widget's rectangle by recursion: LayoutNow asks the parent's Layout first, up to an
 * object whose parent has no RectTransform, where the canvas size starts the chain. rect,
 * screenRect and worldScale go through Layout, so under a live LayoutMemo siblings share their
 * parent's frame.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {
uint64_t g_memo = 0;  // the live memo, 0 without one
// Counts up and is never reset, so a stamp left by an earlier memo cannot match a later one.
uint64_t g_memos = 0;
}  // namespace

RectTransform::LayoutMemo::LayoutMemo() : outer_(g_memo == 0) {
  if (outer_) g_memo = ++g_memos;
}

RectTransform::LayoutMemo::~LayoutMemo() {
  if (outer_) g_memo = 0;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform::Frame RectTransform::Layout() const {
  if (g_memo == 0) return LayoutNow();
  if (memoStamp_ != g_memo) {
    memo_ = LayoutNow();
    memoStamp_ = g_memo;
  }
  return memo_;
}

RectTransform::Frame RectTransform::LayoutNow() const {
  GameObject* p = gameObject().parent();
  auto* prt = p ? p->GetComponent<RectTransform>() : nullptr;
  Frame parent;
  if (prt) {
    parent = prt->Layout();
  } else {
    const Vec2 canvasSize = Canvas::size();
    parent = {{0, 0, canvasSize.x, canvasSize.y}, {1, 1}};
    if (gameObject().GetComponent<Canvas>()) return parent;  // a top-level canvas covers the screen
  }

  // Offsets are in the parent's units, so they grow with the parent's scale.
  const Rect& P = parent.rect;
  Vec2 s = parent.scale;
  Vec2 aMin{P.x + anchorMin.x * P.w, P.y + anchorMin.y * P.h};
  Vec2 aMax{P.x + anchorMax.x * P.w, P.y + anchorMax.y * P.h};
  Vec2 span = aMax - aMin;
  // With anchors 0 and 1 in a parent 1920 wide at scale 1, Stretch(10) gives 1920 - 20 = 1900.
  Vec2 size{span.x + sizeDelta.x * s.x, span.y + sizeDelta.y * s.y};
  Vec2 pivotPos{aMin.x + span.x * pivot.x + anchoredPosition.x * s.x,
                aMin.y + span.y * pivot.y + anchoredPosition.y * s.y};

  Vec3 own = transform().localScale();
  size = {size.x * own.x, size.y * own.y};
  // The own scale changes the size only after pivotPos is fixed, so the object grows about its
  // pivot.
  Rect r{pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
  return {r, {s.x * own.x, s.y * own.y}};
}

Rect RectTransform::rect() const {
  return Layout().rect;
}
Rect RectTransform::screenRect() const {
  return Canvas::CanvasToScreen(rect());
}
Vec2 RectTransform::worldScale() const {
  return Layout().scale;
}
Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace eng
