#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "ui/UiLayout.h"

namespace eng {
class Engine;
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The pieces every between-battle screen is built from, in the battle's look: buttons
// that sink when pressed, badges, the two interface sounds, and the scene frame (camera,
// illustrated background, canvas, safe area).
class MenuKit {
 public:
  static constexpr eng::Color kGold = eng::Color::Rgb(236, 186, 58);
  static constexpr eng::Color kBlueButton = eng::Color::Rgb(58, 108, 158);
  static constexpr eng::Color kOrangeButton = eng::Color::Rgb(214, 128, 40);
  static constexpr eng::Color kBadge = eng::Color::Rgb(214, 52, 40);

  static void PlayClick();  // ui_click
  static void PlayBack();   // ui_back

  // UiLayout's button and icon button with the pressed look (ButtonLook).
  static eng::UIButton* Button(const std::string& name, eng::GameObject* parent,
                               const UiLayout::Place& place, const std::string& label,
                               eng::SpritePath icon = {}, eng::Color fill = UiLayout::kButton);
  static eng::UIButton* IconButton(const std::string& name, eng::GameObject* parent,
                                   const UiLayout::Place& place, eng::SpritePath sprite);
  // A round hub button: a coloured disc with an icon and a caption underneath.
  static eng::UIButton* HubButton(const std::string& name, eng::GameObject* parent,
                                  const UiLayout::Place& place, eng::SpritePath icon,
                                  const std::string& caption, eng::Color disc = kBlueButton);
  // White when on, grey when off (every graphic of the button).
  static void Tint(eng::UIButton* button, bool white);
  static eng::UIText* Label(eng::UIButton* button);  // its "txtLabel", or null

  // A red dot with a "!" at the top-right corner of a button; hidden until shown.
  static eng::GameObject* Badge(const std::string& name, eng::GameObject* button);

  // Where a tap lands on this object: its centre on the 1920 x 1080 reference screen that
  // script taps use (y down), for the automation state.
  static nlohmann::json TapPoint(const eng::GameObject& object);

  // The canvas's size in canvas units: the 1920 x 1080 reference scaled to the screen's
  // shorter side, so at least 1920 x 1080.
  static eng::Vec2 CanvasSize();
  // The size that covers a canvas with a picture of that shape (width / height).
  static eng::Vec2 Cover(float artAspect);

  // A scene's camera, canvas, full-screen background picture and safe area; returns the
  // safe area, where the screen's controls go.
  struct Frame {
    eng::GameObject* canvas = nullptr;
    eng::GameObject* background = nullptr;
    eng::GameObject* safe = nullptr;
  };
  // The picture (width / height = artAspect) covers the whole screen, cut at the edges
  // the screen's shape does not show, so it never stretches.
  static Frame SceneFrame(eng::Color sky, eng::SpritePath background, float artAspect = 16.f / 9);
};
