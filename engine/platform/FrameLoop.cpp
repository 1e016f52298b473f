/*
 * Calls step at a fixed rate until quit is requested, sleeping between ticks and catching up after
 * a delay. It polls no input itself.
 */
#include "engine/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/input/Input.h"

namespace eng {

void FrameLoop::Run(const std::function<void(bool draw)>& step) {
  using Clock = std::chrono::steady_clock;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStepSeconds));
  auto next = Clock::now();
  while (!Input::quitRequested()) {
    auto now = Clock::now();
    if (now < next) {
      std::this_thread::sleep_for(next - now);
      continue;
    }
    int due = 0;
    while (next <= now && due < kMaxCatchUp) {
      next += period;
      ++due;
    }
    if (next <= now) next = now;  // too far behind: drop the backlog
    // Only the last step draws: three due steps run as false, false, true.
    for (int i = 0; i < due; ++i) step(i == due - 1);
  }
}

}  // namespace eng
