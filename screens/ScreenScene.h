#pragma once
#include <string>

#include "audio/TheAudioManager.h"
#include "engine/Color.h"

namespace eng {
class Engine;
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The frame every meta-game scene of this folder shares: camera, canvas, a full-screen
// background, the safe area with the scene's title at the top and the back button in the
// top-left corner.
class ScreenScene {
 public:
  struct Parts {
    eng::GameObject* canvas = nullptr;
    eng::GameObject* safe = nullptr;  // every control goes under it
    eng::UIText* txtTitle = nullptr;
    eng::UIButton* buBack = nullptr;
  };
  static Parts Build(eng::Engine& engine, const std::string& title, eng::Color background);

  static constexpr eng::Color kLit = eng::Color::White();
  static constexpr eng::Color kGray = eng::Color::Rgb(128, 128, 128);
  // Tints a button's graphic white (lit) or gray, keeping its pressed look.
  static void Tint(eng::UIButton& button, bool lit);
  static void Tint(eng::UIButton& button, eng::Color colour);
  static void Play(TheAudioManager::SoundManager::SOUND sound);
  // A real number in its shortest decimal form ("2.2", "0.8", "3").
  static std::string Number(float value);
  // Where scenes lead back to.
  static void OpenLevelSelection();
};
