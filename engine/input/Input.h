#pragma once
#include "engine/Vec2.h"

namespace eng {

// Input of the current frame. At the start of every frame the platform calls Pump() (or
// NewFrame() when there is no SDL event loop). Scripted input injected between frames
// takes effect at the next NewFrame, in the order it was injected.
class Input {
 public:
  // Primary pointer: the left mouse button or the first finger down.
  static bool pointerDown();        // went down this frame
  static bool pointerUp();          // came up this frame
  static bool pointerHeld();        // is down (including the frame it went down)
  static Vec2 pointerPosition();    // output pixels, y down
  static float wheel();             // lines the wheel turned this frame, away from the user > 0
  static bool backReleased();       // Escape came up
  static bool screenshotPressed();  // F12 went down
  static bool wentToBackground();
  static bool cameToForeground();
  static bool quitRequested();  // stays set once requested

  // Clears this frame's edges and applies what was deferred to this frame.
  static void NewFrame();
  // NewFrame, then polls every pending SDL event. Mouse and touch points are mapped to
  // output pixels of the size given (SDL reports touch normalised to the window, and the
  // mouse in window coordinates).
  static void Pump(int outputWidth, int outputHeight);

  // Scripted input for the next frame.
  static void InjectPointerDown(Vec2 position);
  static void InjectPointerMove(Vec2 position);
  static void InjectPointerUp(Vec2 position);
  static void InjectTap(Vec2 position);  // down in the next frame, up in the one after
  static void InjectWheel(Vec2 position, float lines);  // pointer moves there, then the wheel
  static void InjectBack();
  static void InjectScreenshot();
  static void InjectBackground();
  static void InjectForeground();
  static void InjectQuit();

  static void Reset();  // everything released (tests, scene tools)
};

}  // namespace eng
