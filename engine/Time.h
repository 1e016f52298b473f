#pragma once
#include <cstdint>

namespace eng {

// The game clock. Every frame is one fixed step of unscaled time; game time advances by
// that step times the time scale. Game code reads time only from here.
class Time {
 public:
  static float deltaTime();          // scaled frame time
  static float unscaledDeltaTime();  // always the fixed step
  static float timeScale();
  static void timeScale(float scale);
  static double time();          // game seconds since start
  static double unscaledTime();  // real seconds since start (frames x step)
  static float fixedDeltaTime();
  static int64_t frameCount();
  static int targetFrameRate();
  static void targetFrameRate(int fps);
};

}  // namespace eng
