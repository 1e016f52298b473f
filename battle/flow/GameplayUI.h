#pragma once
#include "battle/flow/MainCode_Gameplay.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The HUD: hearts, gold, the wave counter, the blood overlay, pause and double speed.
class MainCode_Gameplay::GameplayUI : public MainCode_Gameplay::MemberClass {
 public:
  // Tints of the speed toggle.
  static constexpr eng::Color kFasterOn = eng::Color::White();
  static constexpr eng::Color kFasterOff = eng::Color::Rgb(120, 120, 120);

  eng::Ref<eng::UIButton> buSetting;
  eng::Ref<eng::UIButton> buFaster;
  eng::Ref<eng::UIText> txtHeart, txtCoin, txtWave;
  eng::Ref<eng::GameObject> objLastWave;
  eng::Ref<eng::GameObject> objBloodIma;

  // Builds the HUD under the battle canvas's safe area.
  void Build(eng::GameObject& _safeArea);

  void Init() override;
  void OnDisable() override;

  void SetHeartText(int _heart);
  void SetCoinText(int _coin);
  void SetWaveText(int _wave, int _maxWave);
  void ShowBloodIma();
  void ShowLastWaveLabel(bool _bool);
  void HandleOnStartNewWave();

  void SetButton(eng::UIButton* _bu);

 private:
  void ColourFaster();
  bool connected_ = false;
};
