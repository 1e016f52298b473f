#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/UiLayout.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollView;
}  // namespace eng

// A list that scrolls by dragging and by the mouse wheel: a clipping viewport with a
// content strip that grows by one slot per added row. Rows run top to bottom (vertical)
// or left to right (horizontal) and fill the strip's width (or height).
//   <name>              the viewport (ScrollView, a clear image so empty space drags too)
//   <name>/Content      the strip
//   <name>/Content/<row name>
class ScrollList : public eng::Component {
 public:
  // extent: a row's size along the list; gap: space between rows and at both ends.
  static ScrollList& Build(const std::string& name, eng::GameObject* parent,
                           const UiLayout::Place& place, bool horizontal, float extent,
                           float gap = 20);

  // A new empty row object in the next slot (RectTransform only).
  eng::GameObject* AddRow(const std::string& name);
  int rowCount() const { return rows_; }
  eng::ScrollView* view() const { return view_.get(); }
  eng::GameObject* content() const;

 private:
  eng::Ref<eng::ScrollView> view_;
  eng::Ref<eng::RectTransform> content_;
  bool horizontal_ = false;
  float extent_ = 100, gap_ = 20;
  int rows_ = 0;
};
