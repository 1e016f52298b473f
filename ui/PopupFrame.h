#pragma once
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// The frame every pop-up shares, built under the pop-up's root object:
//   imaBackdrop           dimmed full screen, takes the clicks meant for the scene
//   Panel                 rounded panel, eases in when the pop-up shows
//   Panel/txtTitle        title along the top
//   Panel/buBack          close button in the top-right corner
//   Panel/Content         the area below the title that each pop-up fills
class PopupFrame {
 public:
  static constexpr eng::Vec2 kDefaultSize{1200, 760};
  static constexpr float kTitleHeight = 120;

  struct Parts {
    eng::UIImage* backdrop = nullptr;
    eng::GameObject* panel = nullptr;
    eng::UIText* txtTitle = nullptr;
    eng::UIButton* buBack = nullptr;
    eng::GameObject* content = nullptr;
  };

  // withClose false leaves out buBack (pop-ups that must be answered).
  static Parts Build(eng::GameObject& root, const std::string& title,
                     eng::Vec2 panelSize = kDefaultSize, bool withClose = true);

  // The frame, and the pop-up T on the root: shown and hidden as `id`, closed by the
  // frame's button when it has one.
  template <class T>
  static std::pair<T*, Parts> Create(eng::GameObject& root, TheUIManager::POP_UP id,
                                     const std::string& title, eng::Vec2 panelSize = kDefaultSize,
                                     bool withClose = true) {
    Parts frame = Build(root, title, panelSize, withClose);
    T* popup = root.AddComponent<T>();
    popup->ePopup = id;
    popup->buBack = frame.buBack;
    return {popup, frame};
  }
};
