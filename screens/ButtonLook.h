#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class UIButton;
class UIGraphic;
}  // namespace eng

// How a between-battle button looks: it sinks and darkens while the pointer holds it,
// and every graphic on it (body, label, icon) greys out while it is dimmed (locked or
// unaffordable). Replaces the button's own tint of its body.
class ButtonLook : public eng::Component {
 public:
  static constexpr float kPressedScale = 0.93f;
  static constexpr eng::Color kPressed = eng::Color::Rgb(205, 205, 205);
  static constexpr eng::Color kDimmed = eng::Color::Rgb(128, 128, 128);

  bool dimmed = false;

  // The look on the button at b's object (added when missing).
  static ButtonLook& Of(eng::UIButton& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::UIButton> button_;
  std::vector<eng::Ref<eng::UIGraphic>> graphics_;
};
