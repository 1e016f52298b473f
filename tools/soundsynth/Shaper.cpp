#include "tools/soundsynth/Shaper.h"

namespace synth {

namespace {

// A rational tanh: smooth, exactly 1 from x = 3 on, and far cheaper than the real one in the
// inner loop of every voice.
float curve(float x) {
  if (x >= 3.0f) return 1.0f;
  if (x <= -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

float Shaper::softClip(float x, float drive) {
  return curve(drive * x) / curve(drive);
}

}  // namespace synth
