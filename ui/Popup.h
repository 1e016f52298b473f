#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/TheUIManager.h"

namespace eng {
class UIButton;
}

// Base of every pop-up: the component on the pop-up's root object under the global
// canvas. Subclasses that override Start call Popup::Start first.
class Popup : public eng::Component {
 public:
  TheUIManager::POP_UP ePopup{};
  eng::Ref<eng::UIButton> buBack;  // optional close button

  // Plays the "ui_back" sound; the audio manager sits above this folder and connects it.
  static inline std::function<void()> PlayBackSound;

  void Active(bool _active);
  // Click handler of buBack: hides this pop-up (next frame) with the back sound.
  void SetButton(eng::UIButton* _bu);

 protected:
  void Start() override;
};
