/*
 * Builds the shared buttons, badges and scene frame on top of UiLayout, and works out canvas
 * sizes. The three button makers end by giving the new button its look through ButtonLook::Of, and
 * Tint sets the dimming through the same call. SceneFrame sizes its background with Cover, which
 * starts from CanvasSize.
 */
#include "screens/MenuKit.h"

#include <algorithm>
#include <cmath>

#include "audio/TheAudioManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"

void MenuKit::PlayClick() {
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

void MenuKit::PlayBack() {
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_back);
}

eng::UIButton* MenuKit::Button(const std::string& name, eng::GameObject* parent,
                               const UiLayout::Place& place, const std::string& label,
                               eng::SpritePath icon, eng::Color fill) {
  eng::UIButton* b = UiLayout::Button(name, parent, place, label, std::move(icon), fill);
  // Called for its effect on the button; the returned look is not needed here.
  ButtonLook::Of(*b);
  return b;
}

eng::UIButton* MenuKit::IconButton(const std::string& name, eng::GameObject* parent,
                                   const UiLayout::Place& place, eng::SpritePath sprite) {
  eng::UIButton* b = UiLayout::IconButton(name, parent, place, std::move(sprite));
  ButtonLook::Of(*b);
  return b;
}

eng::UIButton* MenuKit::HubButton(const std::string& name, eng::GameObject* parent,
                                  const UiLayout::Place& place, eng::SpritePath icon,
                                  const std::string& caption, eng::Color disc) {
  eng::UIImage* body = UiLayout::Panel(name, parent, place, disc);
  // Half the shorter side turns a square panel into a disc: 150 x 150 gets a radius of 75.
  body->cornerRadius = std::min(place.size.x, place.size.y) / 2;
  body->outlineWidth = 5;
  eng::GameObject& g = body->gameObject();
  const float side = std::min(place.size.x, place.size.y);
  UiLayout::Image("imaIcon", &g, UiLayout::At({0.5f, 0.5f}, {0, 4}, {side * 0.66f, side * 0.66f}),
                  std::move(icon));
  if (!caption.empty()) {
    // The caption sits on a dark strip over the disc's lower edge, readable on any map.
    eng::UIImage* strip =
        UiLayout::Panel("imaCaption", &g, UiLayout::At({0.5f, 0}, {0, 0}, {side * 1.25f, 44}),
                        eng::Color::Rgb(20, 26, 22, 230));
    strip->cornerRadius = 14;
    strip->outlineWidth = 2;
    // The strip is a quarter wider than the disc, so as a tap target it would take touches outside
    // the button's round shape.
    strip->raycastTarget = false;
    UiLayout::Text("txtLabel", &strip->gameObject(), UiLayout::Fill(4), caption, 28);
  }
  auto* b = g.AddComponent<eng::UIButton>();
  ButtonLook::Of(*b);
  return b;
}

// The flag is turned round: white = false sets dimmed to true. A null button is ignored.
void MenuKit::Tint(eng::UIButton* button, bool white) {
  if (button) ButtonLook::Of(*button).dimmed = !white;
}

eng::UIText* MenuKit::Label(eng::UIButton* button) {
  if (!button) return nullptr;
  // A plain button has the label as its own child, a hub button keeps it inside the caption strip,
  // hence the second path. A hub button made without a caption has neither and gives null.
  eng::GameObject* g = button->gameObject().Find("txtLabel");
  if (!g) g = button->gameObject().Find("imaCaption/txtLabel");
  return g ? g->GetComponent<eng::UIText>() : nullptr;
}

eng::GameObject* MenuKit::Badge(const std::string& name, eng::GameObject* button) {
  eng::UIImage* dot = UiLayout::Panel(
      name, button,
      {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-6, -6}, .size = {46, 46}}, kBadge);
  // Half of the 46 unit side, which makes the panel round.
  dot->cornerRadius = 23;
  dot->outlineWidth = 3;
  dot->raycastTarget = false;
  UiLayout::Text("txtMark", &dot->gameObject(), UiLayout::Fill(4), "!", 34);
  dot->gameObject().SetActive(false);
  return &dot->gameObject();
}

// Each axis is scaled on its own: on a 960 x 540 screen a centre at (240, 135) becomes [480, 270].
// An object without a RectTransform gives a JSON null.
nlohmann::json MenuKit::TapPoint(const eng::GameObject& object) {
  auto* rt = object.GetComponent<eng::RectTransform>();
  if (!rt) return nullptr;
  const eng::Rect r = rt->screenRect();
  // The lower limit of 1 prevents a division by zero when the screen reports no size.
  const float w = float(std::max(1, eng::Screen::width())),
              h = float(std::max(1, eng::Screen::height()));
  return {std::round((r.x + r.w / 2) * 1920 / w), std::round((r.y + r.h / 2) * 1080 / h)};
}

eng::Vec2 MenuKit::CanvasSize() {
  const float w = float(std::max(1, eng::Screen::width()));
  const float h = float(std::max(1, eng::Screen::height()));
  // The smaller ratio decides, so neither side falls below the reference. A 2400 x 1080 screen has
  // scale 1 and keeps its size; 1024 x 768 has scale 0.533 and gives 1920 x 1440.
  const float scale = std::min(w / 1920, h / 1080);
  return {w / scale, h / scale};
}

eng::Vec2 MenuKit::Cover(float artAspect) {
  const eng::Vec2 canvas = CanvasSize();
  // The side that would fall short sets the size and the other overshoots. For 16:9 art, a 2400 x
  // 1080 canvas needs 2400 x 1350, and a 1920 x 1440 canvas needs 2560 x 1440.
  return canvas.x / canvas.y > artAspect ? eng::Vec2{canvas.x, canvas.x / artAspect}
                                         : eng::Vec2{canvas.y * artAspect, canvas.y};
}

MenuKit::Frame MenuKit::SceneFrame(eng::Color sky, eng::SpritePath background, float artAspect) {
  eng::Engine& e = eng::Engine::Get();
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = sky;
  cam->AddComponent<ConfigCameraSize>();
  Frame f;
  f.canvas = UiLayout::Object("Canvas", nullptr, UiLayout::Fill());
  f.canvas->AddComponent<eng::Canvas>();
  const eng::Vec2 cover = Cover(artAspect);
  auto* bg = UiLayout::Object("imaBG", f.canvas, UiLayout::At({0.5f, 0.5f}, {}, cover))
                 ->AddComponent<eng::UIImage>();
  // Has to be read before the next line moves the path away. Without a picture the image is a
  // plain area of the sky colour; with one, white leaves the picture's own colours unchanged.
  bg->color = background.empty() ? sky : eng::Color::White();
  bg->sprite = std::move(background);
  bg->raycastTarget = false;
  f.background = &bg->gameObject();
  f.safe = UiLayout::Object("SafeArea", f.canvas, UiLayout::Fill());
  f.safe->AddComponent<SafeAreaFitter>();
  return f;
}
