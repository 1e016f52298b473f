/*
 * Builds a draggable viewport with a content strip and places rows along it by arithmetic from the
 * row count. Build creates the objects and stores direction, extent and gap in the list component;
 * AddRow then puts a row in the next slot and lengthens the strip to match. There is no removal,
 * so slots fill in call order and the count just grows.
 */
#include "screens/ScrollList.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"

ScrollList& ScrollList::Build(const std::string& name, eng::GameObject* parent,
                              const UiLayout::Place& place, bool horizontal, float extent,
                              float gap) {
  eng::GameObject* viewport = UiLayout::Object(name, parent, place);
  viewport->AddComponent<eng::UIImage>()->color = eng::Color::Clear();
  auto* view = viewport->AddComponent<eng::ScrollView>();
  view->horizontal = horizontal;
  view->vertical = !horizontal;
  // The strip hangs from the top edge (or the left edge) and spans the other direction.
  eng::GameObject* strip = UiLayout::Object("Content", viewport,
                                            horizontal ? UiLayout::Place{.anchorMin = {0, 0},
                                                                         .anchorMax = {0, 1},
                                                                         .position = {},
                                                                         .size = {gap, 0},
                                                                         .pivot = {0, 0.5f}}
                                                       : UiLayout::Place{.anchorMin = {0, 1},
                                                                         .anchorMax = {1, 1},
                                                                         .position = {},
                                                                         .size = {0, gap},
                                                                         .pivot = {0.5f, 1}});
  // The strip starts one gap long, the length that AddRow's formula gives for zero rows.
  view->content = strip->GetComponent<eng::RectTransform>();
  auto* list = viewport->AddComponent<ScrollList>();
  list->view_ = view;
  list->content_ = view->content;
  list->horizontal_ = horizontal;
  list->extent_ = extent;
  list->gap_ = gap;
  return *list;
}

// Null when the strip reference is empty, so a caller has to check.
eng::GameObject* ScrollList::content() const {
  eng::RectTransform* c = content_.get();
  return c ? &c->gameObject() : nullptr;
}

eng::GameObject* ScrollList::AddRow(const std::string& name) {
  eng::RectTransform* strip = content_.get();
  // Leaves before the count changes, so a failed call uses up no slot.
  if (!strip) return nullptr;
  // One leading gap plus the slots already taken: with extent 150 and gap 18, the third row starts
  // at 18 + 2 * 168 = 354.
  const float start = gap_ + float(rows_) * (extent_ + gap_);
  ++rows_;
  // Taken after the count went up, so it covers the new row and a closing gap: three such rows
  // give 18 + 3 * 168 = 522, which is 354 + 150 + 18.
  const float length = gap_ + float(rows_) * (extent_ + gap_);
  if (horizontal_) {
    strip->sizeDelta.x = length;
    return UiLayout::Object(name, &strip->gameObject(),
                            {.anchorMin = {0, 0},
                             .anchorMax = {0, 1},
                             .position = {start, 0},
                             .size = {extent_, -2 * gap_},
                             .pivot = {0, 0.5f}});
  }
  strip->sizeDelta.y = length;
  // The row hangs from the strip's top edge, so its offset is negative. Across the list it
  // stretches with the strip, and -2 * gap_ insets it by one gap on either side.
  return UiLayout::Object(name, &strip->gameObject(),
                          {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .position = {0, -start},
                           .size = {-2 * gap_, extent_},
                           .pivot = {0.5f, 1}});
}
