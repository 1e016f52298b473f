#pragma once
#include <string>

#include "engine/Color.h"
#include "ui/UiLayout.h"

namespace eng {
class Engine;
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The frame of the progress screens (units, upgrades, daily gift, missions, completion):
// the shared scene frame with the scene's title at the top and the back button in the
// top-left corner, and the few helpers these screens share.
class ScreenScene {
 public:
  struct Parts {
    eng::GameObject* canvas = nullptr;
    eng::GameObject* safe = nullptr;  // every control goes under it
    eng::UIText* txtTitle = nullptr;
    eng::UIButton* buBack = nullptr;
  };
  static Parts Build(eng::Engine& engine, const std::string& title, eng::Color background);
  // A panel of fixed width, centred x from the middle, that keeps top and bottom canvas
  // units from the safe area's edges: on taller screens (4:3) it grows instead of
  // floating between empty bands.
  static UiLayout::Place Column(float x, float width, float top, float bottom);

  static constexpr eng::Color kLit = eng::Color::White();
  static constexpr eng::Color kGray = eng::Color::Rgb(128, 128, 128);
  // White (lit) or greyed out, with the shared button look.
  static void Tint(eng::UIButton& button, bool lit);
  static bool Lit(const eng::UIButton* button);
  // A real number in its shortest decimal form ("2.2", "0.8", "3").
  static std::string Number(float value);
  // Where scenes lead back to.
  static void OpenLevelSelection();
};
