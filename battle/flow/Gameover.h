#pragma once
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
}  // namespace eng

// The result pop-up of a lost battle: replay the level, back to the level screen, or shop.
class Gameover : public Popup {
 public:
  eng::Ref<eng::UIButton> buReplay, buLevelSelection, buShop;

  static Popup* Build(eng::GameObject& root);
  void SetButton(eng::UIButton* _bu);

 protected:
  void OnEnable() override;
  void Start() override;
};
