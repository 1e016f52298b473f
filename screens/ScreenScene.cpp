#include "screens/ScreenScene.h"

#include <charconv>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

ScreenScene::Parts ScreenScene::Build(eng::Engine& engine, const std::string& title,
                                      eng::Color background) {
  eng::GameObject* cam = engine.CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = background;
  cam->AddComponent<ConfigCameraSize>();

  Parts parts;
  parts.canvas = UiLayout::Object("Canvas", nullptr, UiLayout::Fill());
  parts.canvas->AddComponent<eng::Canvas>();
  UiLayout::Object("imaBackground", parts.canvas, UiLayout::Fill())
      ->AddComponent<eng::UIImage>()
      ->color = background;
  parts.safe = UiLayout::Object("SafeArea", parts.canvas, UiLayout::Fill());
  parts.safe->AddComponent<SafeAreaFitter>();
  parts.txtTitle =
      UiLayout::Text("txtTitle", parts.safe, UiLayout::At({0.5f, 1}, {0, -70}, {1000, 110}), title,
                     80, UiLayout::kTitle);
  constexpr float icon = 112;
  parts.buBack = UiLayout::IconButton("buBack", parts.safe,
                                      UiLayout::At({0, 1}, {40 + icon / 2, -70}, {icon, icon}),
                                      {"ui/back.svg"});
  return parts;
}

void ScreenScene::Tint(eng::UIButton& button, eng::Color colour) {
  button.normalColor = colour;
  button.interactable(button.interactable());  // re-applies the tint
}

void ScreenScene::Tint(eng::UIButton& button, bool lit) {
  Tint(button, lit ? kLit : kGray);
}

void ScreenScene::Play(TheAudioManager::SoundManager::SOUND sound) {
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) audio->SOUND.PlaySound(sound);
}

void ScreenScene::OpenLevelSelection() {
  if (TheUIManager* ui = TheUIManager::GetInstance())
    ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::LevelSelection);
}

std::string ScreenScene::Number(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
