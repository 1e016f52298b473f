/*
 * Forwards each read and write to the clock of the engine that Engine::Get() returns, and keeps no
 * state of its own.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace eng {

float Time::deltaTime() {
  return Engine::Get().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Get().clock().unscaledDeltaTime;
}
float Time::timeScale() {
  return Engine::Get().clock().timeScale;
}
void Time::timeScale(float scale) {
  // A negative scale is stored as 0, so game time can stand still but not run backwards.
  Engine::Get().clock().timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
  return Engine::Get().clock().time;
}
double Time::unscaledTime() {
  return Engine::Get().clock().unscaledTime;
}
float Time::fixedDeltaTime() {
  return Engine::Get().clock().fixedStep;
}
int64_t Time::frameCount() {
  return Engine::Get().clock().frameCount;
}
int Time::targetFrameRate() {
  return Engine::Get().clock().targetFrameRate;
}
void Time::targetFrameRate(int fps) {
  Engine::Get().clock().targetFrameRate = fps;
}

}  // namespace eng
