#include "engine/FrameLoop.h"

#include <emscripten.h>

namespace eng {
namespace {

struct State {
  std::function<void(bool)> step;
  double next = 0;  // milliseconds on the page's clock
};

State& S() {
  static State state;
  return state;
}

// Once per display frame: the steps due since the last call, the last one drawn.
void OnFrame() {
  State& s = S();
  constexpr double kPeriod = FrameLoop::kStepSeconds * 1000.0;
  const double now = emscripten_get_now();
  int due = 0;
  while (s.next <= now && due < FrameLoop::kMaxCatchUp) {
    s.next += kPeriod;
    ++due;
  }
  if (s.next <= now) s.next = now;  // too far behind (a hidden tab): drop the backlog
  for (int i = 0; i < due; ++i) s.step(i == due - 1);
}

}  // namespace

void FrameLoop::Run(const std::function<void(bool draw)>& step) {
  S().step = step;
  S().next = emscripten_get_now();
  // The browser's frame callback; "infinite" keeps main's stack (and what lives on it).
  emscripten_set_main_loop(&OnFrame, 0, 1);
}

}  // namespace eng
