#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Fields.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class RectTransform;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// Small helpers that build UI objects in code in the game's one look: rounded panels on a
// dimmed backdrop, bold titles and numbers, flat buttons with a dark outline.
class UiLayout {
 public:
  // Where a UI object sits in its parent: anchors (fractions of the parent), pivot,
  // position of the pivot from the anchors and size, in canvas units (y up). Written with
  // designated initializers; only the trailing pivot may be left out.
  struct Place {
    eng::Vec2 anchorMin{0.5f, 0.5f};
    eng::Vec2 anchorMax{0.5f, 0.5f};
    eng::Vec2 position;
    eng::Vec2 size{100, 100};
    eng::Vec2 pivot{0.5f, 0.5f};
  };
  // Anchored at one point of the parent, with a fixed size.
  static Place At(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size);
  // The parent's whole rectangle, less an inset on every side.
  static Place Fill(float inset = 0);

  // The palette every screen shares.
  static constexpr eng::Color kBackdrop = eng::Color::Rgb(8, 12, 10, 170);
  static constexpr eng::Color kPanel = eng::Color::Rgb(58, 70, 60);
  static constexpr eng::Color kPanelInner = eng::Color::Rgb(42, 52, 45);
  static constexpr eng::Color kOutline = eng::Color::Rgb(20, 24, 20);
  // The rim of a pop-up's panel, light enough to stand out from the dimmed backdrop.
  static constexpr eng::Color kPanelRim = eng::Color::Rgb(128, 142, 108);
  static constexpr eng::Color kTitle = eng::Color::Rgb(240, 214, 140);
  static constexpr eng::Color kText = eng::Color::Rgb(236, 236, 228);
  static constexpr eng::Color kButton = eng::Color::Rgb(86, 128, 70);
  static constexpr eng::Color kButtonClose = eng::Color::Rgb(176, 62, 48);
  static constexpr float kCornerRadius = 28;
  static constexpr float kOutlineWidth = 4;

  // A new child of parent (or a root when parent is null) with a RectTransform.
  static eng::GameObject* Object(const std::string& name, eng::GameObject* parent,
                                 const Place& place);
  static void Apply(eng::RectTransform& rt, const Place& place);

  // A rounded plain-colour panel with the dark outline.
  static eng::UIImage* Panel(const std::string& name, eng::GameObject* parent, const Place& place,
                             eng::Color fill = kPanel);
  // A picture from content/art.
  static eng::UIImage* Image(const std::string& name, eng::GameObject* parent, const Place& place,
                             eng::SpritePath sprite);
  // A label; bold is DejaVu Sans Bold (titles and numbers).
  static eng::UIText* Text(const std::string& name, eng::GameObject* parent, const Place& place,
                           const std::string& text, float fontSize, eng::Color colour = kText,
                           bool bold = true);
  // A rounded button with a centred label, and an icon on its left when one is given.
  // The label is the child "txtLabel", the icon "imaIcon".
  static eng::UIButton* Button(const std::string& name, eng::GameObject* parent, const Place& place,
                               const std::string& label, eng::SpritePath icon = {},
                               eng::Color fill = kButton);
  // A round picture button from content/art (close, back), tinted when pressed.
  static eng::UIButton* IconButton(const std::string& name, eng::GameObject* parent,
                                   const Place& place, eng::SpritePath sprite);
  // A full-screen dimmed image that takes every click meant for what lies beneath.
  static eng::UIImage* Backdrop(eng::GameObject* parent, eng::Color colour = kBackdrop);
};
