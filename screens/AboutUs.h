#pragma once
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// Who made the game: the web address and contact e-mail of the platform record, links,
// and the reset-game button (which asks first, through the note).
class AboutUs : public Popup {
 public:
  eng::Ref<eng::UIButton> buContact, buMoreGame, buResetGame, buLikeUs;
  eng::Ref<eng::UIImage> imaLogo;
  eng::Ref<eng::UIText> txtWebAddress, txtEmailContact;

  static Popup* Build(eng::GameObject& root);

 protected:
  void Start() override;
};
