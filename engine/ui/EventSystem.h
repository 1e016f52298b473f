#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"

namespace eng {

class UIButton;
class UIGraphic;

// Routes the primary pointer to UI buttons across every canvas of the current engine.
// The topmost raycast target under the pointer takes it (highest canvas order first,
// then the one drawn last); the nearest active button on that target's object or above
// it gets the press, and the click when the pointer comes up on it again. Anything else
// on top, a plain image for example, blocks what lies beneath.
class EventSystem {
 public:
  // Once a frame, after Input has its state for the frame.
  static void Process();

  // Whether a raycast target lies under the pointer.
  static bool PointerOverUI();
  // The topmost raycast target at an output pixel, or null.
  static UIGraphic* Raycast(Vec2 pixel);

  struct Clickable {
    std::string path;  // object path from the root, e.g. "Canvas/Popups/Shop/buBack"
    UIButton* button;
    Vec2 point;  // an output pixel where a tap reaches it
  };
  // Every active, interactable button with a spot on screen that a tap would reach,
  // in tree order.
  static std::vector<Clickable> ClickableButtons();
  // Clicks the button at that object path if a tap could reach it; false otherwise.
  static bool ClickByPath(std::string_view path);

  static void Reset();  // forget the pointer in progress

  static constexpr float kDragThreshold = 12;  // canvas units before a press becomes a drag
};

}  // namespace eng
