#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/Settings.h"

namespace eng {
namespace {
struct State {
  int width = 1920, height = 1080;
  float left = 0, top = 0, right = 0, bottom = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
void Screen::SetSize(int width, int height) {
  S().width = std::max(width, 1);
  S().height = std::max(height, 1);
}

Rect Screen::safeArea() {
  const State& s = S();
  // No edge takes more than a quarter of the screen: a cut-out is a sliver, and insets
  // past that (a slip in a setting) would leave no room for any control.
  const float x = float(s.width) / 4, y = float(s.height) / 4;
  const float left = std::min(s.left, x), right = std::min(s.right, x);
  const float top = std::min(s.top, y), bottom = std::min(s.bottom, y);
  return {left, bottom, float(s.width) - left - right, float(s.height) - top - bottom};
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
  State& s = S();
  s.left = std::max(0.f, left);
  s.top = std::max(0.f, top);
  s.right = std::max(0.f, right);
  s.bottom = std::max(0.f, bottom);
}

void Screen::ApplySettings() {
  const nlohmann::json* insets = Settings::Find("/screen/safeAreaInsets");
  if (!insets || !insets->is_array() || insets->size() != 4) return;
  for (auto& v : *insets)
    if (!v.is_number()) return;
  SetSafeAreaInsets((*insets)[0].get<float>(), (*insets)[1].get<float>(), (*insets)[2].get<float>(),
                    (*insets)[3].get<float>());
}

}  // namespace eng
