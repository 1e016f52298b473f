// What a test driving the page reads back between frames (web/test): the automation
// state, each button a tap would reach with its output pixel, the output size and, in a
// scene with a camera, where the world's origin and the point (1, 1) fall on the output
// (a test taps map points through them; the camera neither rotates nor tilts).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Automation.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* redoubt_page_state() {
  static std::string text;
  nlohmann::json state = eng::Automation::State();
  state["frame"] = eng::Time::frameCount();
  state["time"] = eng::Time::time();
  state["output"] = {eng::Screen::width(), eng::Screen::height()};
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& c : eng::EventSystem::ClickableButtons())
    buttons.push_back({{"path", c.path}, {"at", {c.point.x, c.point.y}}});
  state["buttons"] = std::move(buttons);
  if (eng::Camera* camera = eng::Camera::main()) {
    const eng::Vec2 origin = camera->WorldToScreen({0, 0}), unit = camera->WorldToScreen({1, 1});
    state["camera"] = {{"origin", {origin.x, origin.y}}, {"unit", {unit.x, unit.y}}};
  }
  text = state.dump();
  return text.c_str();
}
