#pragma once
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
}  // namespace eng

// The battle's pause menu; its close button resumes the battle.
class Pause : public Popup {
 public:
  eng::Ref<eng::UIButton> buLevelSelection, buSetting;

  static Popup* Build(eng::GameObject& root);
  void SetButton(eng::UIButton* _bu);

 protected:
  void Start() override;
};
