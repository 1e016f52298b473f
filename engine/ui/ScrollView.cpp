/*
 * Scrolls by shifting the content's anchoredPosition; no offset is stored, so Position derives the
 * normalised value from the two rectangles on each call. SetPosition and Drag each work out a new
 * minimum edge for the content in canvas units, keep it in range and pass the difference to
 * MoveContent, while Wheel turns lines into a Drag. Axis 0 is x and axis 1 is y.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace eng {
namespace {
float Min(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
  return axis == 0 ? r.w : r.h;
}
}  // namespace

// The walk starts at the parent, so a scroll view on the object itself does not clip it.
std::optional<Rect> ScrollView::ClipAbove(const GameObject& object) {
  std::optional<Rect> clip;
  for (GameObject* g = object.parent(); g; g = g->parent())
    if (auto* sv = g->GetComponent<ScrollView>(); sv && sv->isActiveAndEnabled())
      if (auto* rt = g->GetComponent<RectTransform>())
        clip = UIMesh::Intersect(clip, rt->screenRect());
  return clip;
}

float ScrollView::Position(int axis) const {
  auto* view = gameObject().GetComponent<RectTransform>();
  if (!content || !view) return 0;
  Rect c = content->rect(), v = view->rect();
  float range = Size(c, axis) - Size(v, axis);
  if (range <= 0) return 0;
  // Content 1000 high in a view 400 high has a range of 600; with its bottom edge 150 below the
  // view's, the position is 0.25.
  return std::clamp((Min(v, axis) - Min(c, axis)) / range, 0.f, 1.f);
}

void ScrollView::SetPosition(int axis, float value) {
  auto* view = gameObject().GetComponent<RectTransform>();
  if (!content || !view) return;
  Rect c = content->rect(), v = view->rect();
  float range = std::max(0.f, Size(c, axis) - Size(v, axis));
  float wantMin = Min(v, axis) - std::clamp(value, 0.f, 1.f) * range;
  MoveContent(axis, wantMin - Min(c, axis));
}

void ScrollView::MoveContent(int axis, float canvasDelta) {
  // anchoredPosition is in the parent's units; undo the scales above the content.
  Vec2 s{1, 1};
  if (GameObject* p = content->gameObject().parent())
    if (auto* prt = p->GetComponent<RectTransform>()) s = prt->worldScale();
  float parentScale = axis == 0 ? s.x : s.y;
  if (parentScale == 0) return;
  (axis == 0 ? content->anchoredPosition.x : content->anchoredPosition.y) +=
      canvasDelta / parentScale;
}

void ScrollView::Drag(Vec2 delta) {
  auto* view = gameObject().GetComponent<RectTransform>();
  if (!content || !view) return;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    Rect c = content->rect(), v = view->rect();
    // Content smaller than the view gets range 0, which pins its minimum edge to the view's and
    // keeps the clamp's lower bound from passing its upper one.
    float range = std::max(0.f, Size(c, axis) - Size(v, axis));
    // The content's minimum edge stays within [viewMin - range, viewMin].
    float newMin = std::clamp(Min(c, axis) + (axis == 0 ? delta.x : delta.y), Min(v, axis) - range,
                              Min(v, axis));
    MoveContent(axis, newMin - Min(c, axis));
  }
}

void ScrollView::Wheel(float lines) {
  // One line away from the user moves the content down 120 units, bringing what lies above into
  // view.
  if (vertical)
    Drag({0, -lines * kWheelStep});
  else if (horizontal)
    Drag({lines * kWheelStep, 0});
}

float ScrollView::horizontalNormalizedPosition() const {
  return Position(0);
}
void ScrollView::horizontalNormalizedPosition(float value) {
  SetPosition(0, value);
}
float ScrollView::verticalNormalizedPosition() const {
  return Position(1);
}
void ScrollView::verticalNormalizedPosition(float value) {
  SetPosition(1, value);
}

}  // namespace eng
