/*
 * Ties a widget to its layout, canvas and clip, looking each up through the object on every call.
 * Draw stops without a RectTransform, a canvas or a positive area, and otherwise leaves the
 * drawing to the subclass's DrawIn.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIMesh.h"

namespace eng {

RectTransform* UIGraphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

Canvas* UIGraphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

SortKey UIGraphic::sortKey() const {
  Canvas* c = canvas();
  return {c ? c->pass() : 1000, 0, 0};
}

std::optional<Rect> UIGraphic::clipRect() const {
  return ScrollView::ClipAbove(gameObject());
}

bool UIGraphic::Raycast(Vec2 pixel) const {
  RectTransform* rt = rectTransform();
  if (!rt || !canvas()) return false;
  Rect area = *UIMesh::Intersect(clipRect(), rt->screenRect());
  return area.w > 0 && area.h > 0 && area.Contains(pixel);
}

void UIGraphic::Draw(DrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || !canvas()) return;
  Rect r = rt->screenRect();
  if (r.w <= 0 || r.h <= 0) return;
  // The rectangle goes out unclipped, so DrawIn has to apply clipRect itself.
  DrawIn(ctx, r, color * tint);
}

}  // namespace eng
