#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class UIImage;
}

// The short grow-and-fade with which a pop-up's panel appears, in real time so it also
// plays while the battle is paused. Only a look: the pop-up works from its first frame.
class PopupEaseIn : public eng::Component {
 public:
  static constexpr float kDuration = 0.18f;  // real seconds
  static constexpr float kStartScale = 0.88f;

  eng::Ref<eng::UIImage> backdrop;  // faded in with the panel when set
  eng::Color backdropColour;

  float progress() const { return t_ / kDuration; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  float t_ = 0;
};
