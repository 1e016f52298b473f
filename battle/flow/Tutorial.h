#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// Pages through the pictures that explain the game; next and back wrap around. The page
// survives closing, since the pop-up lives for the whole run.
class Tutorial : public Popup {
 public:
  std::vector<eng::SpritePath> ArrayTutorialSprite;
  std::vector<eng::SpritePath> ArrayDotSprite;  // one indicator per page
  // The pictures carry no text, so each page's caption is a label under it.
  std::vector<std::string> ArrayCaption;
  eng::Ref<eng::UIImage> imaContent, imaDot;
  eng::Ref<eng::UIText> txtCaption;
  eng::Ref<eng::UIButton> buNextTut, buBackTut;
  int iIndex = 0;

  int iINDEX() const { return iIndex; }
  void iINDEX(int value);

  static Popup* Build(eng::GameObject& root);
  // Clamped into the pages.
  void ShowSprite(int _index);
  void SetButton(eng::UIButton* _bu);
  int iPageCount() const { return int(ArrayTutorialSprite.size()); }

 protected:
  void Start() override;
};
