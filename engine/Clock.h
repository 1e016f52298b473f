#pragma once
#include <cstdint>

namespace eng {

// The state behind Time; one per Engine.
struct Clock {
  double time = 0;          // game seconds
  double unscaledTime = 0;  // real seconds
  float timeScale = 1;
  float fixedStep = 1.f / 60.f;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  int64_t frameCount = 0;
  int targetFrameRate = 60;

  void Advance() {
    ++frameCount;
    unscaledDeltaTime = fixedStep;
    deltaTime = fixedStep * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
  }
};

}  // namespace eng
