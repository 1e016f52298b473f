#pragma once
#include "engine/Rect.h"

namespace eng {

// The output surface as the UI sees it. The platform sets the size when the renderer is
// made; the safe area is the whole screen unless insets are set (a setting, or tests
// standing in for a display cut-out).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);

  // Output pixels measured from the bottom-left corner (y up, like canvas anchors).
  static Rect safeArea();
  // Insets in output pixels from each edge; each counts for at most a quarter of the screen.
  static void SetSafeAreaInsets(float left, float top, float right, float bottom);
  // Reads "/screen/safeAreaInsets" ([left, top, right, bottom]) from the settings.
  static void ApplySettings();
};

}  // namespace eng
