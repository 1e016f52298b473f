#pragma once
#include <functional>

namespace eng {

// Paces the game's fixed 1/60 s steps in real time for a player. When the machine falls
// behind, a few catch-up steps run without drawing, then the backlog is dropped and the
// game slows down instead. On the desktop the loop sleeps between steps and returns once
// a quit is requested; in the browser the page's frame callback drives it and Run never
// returns to its caller (the page runs until it is closed).
class FrameLoop {
 public:
  static constexpr double kStepSeconds = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 5;

  // step(draw) runs one step; draw is true for the last step due at this moment.
  static void Run(const std::function<void(bool draw)>& step);
};

}  // namespace eng
