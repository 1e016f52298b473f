#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class UIGraphic;

// A clickable widget. The EventSystem presses it when the pointer goes down on one of
// its raycast targets and clicks it when the pointer comes up on it again. Its target
// graphic (by default the graphic on its own object) is tinted by its state.
class UIButton : public Component {
 public:
  UIEvent onClick;
  Ref<UIGraphic> targetGraphic;  // null: the graphic on this object
  Color normalColor = Color::White();
  Color pressedColor = Color::Rgb(200, 200, 200);
  Color disabledColor = Color::Rgb(200, 200, 200, 128);

  bool interactable() const { return interactable_; }
  void interactable(bool value);
  bool pressed() const { return pressed_; }

  // Fires the listeners as a completed click would; false when the button cannot be
  // clicked (inactive, disabled or not interactable). Does not check what covers it.
  bool Click();

  // Pointer state from the EventSystem.
  void Press();
  void Release();

  template <class V>
  void Fields(V& v) {
    v("interactable", interactable_);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace eng
