/*
 * Adds echoes to a signal through a ring buffer one delay time long, at least one sample. Each
 * slot is read before it is overwritten with the input plus the damped, scaled echo.
 */
#include "tools/soundsynth/Delay.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Sound.h"

namespace synth {

Delay::Delay(double seconds, float feedback, float wet, double damping)
    : line_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * kSampleRate))),
            0.0f),
      feedback_(std::clamp(feedback, 0.0f, 0.95f)),
      wet_(wet),
      damping_(OnePole::Mode::LowPass, damping) {}

float Delay::process(float x) {
  const float echoed = line_[index_];
  // Feedback is capped below 1 so the repeats die away.
  line_[index_] = x + damping_.process(echoed) * feedback_;
  index_ = (index_ + 1) % line_.size();
  return x + echoed * wet_;
}

}  // namespace synth
