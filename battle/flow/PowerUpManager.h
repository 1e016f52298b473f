#pragma once
#include <vector>

#include "battle/flow/MainCode_Gameplay.h"
#include "core/TheEnumManager.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class PowerUpData;

// The power-up bag and its four buttons. Freeze and the big bomb wait for a tap on the
// map (player input calls Get(CURRENT)->Active(pos)); hell fire and more heart act at once.
class MainCode_Gameplay::PowerUpManager : public MainCode_Gameplay::MemberClass {
 public:
  using POWER_UP = TheEnumManager::POWER_UP;

  class PowerUpButton {
   public:
    POWER_UP ePowerUp{};
    eng::Ref<eng::UIButton> buPower;
    eng::Ref<eng::UIImage> imaBlack;  // reload shade, filled by the time left
    eng::Ref<eng::UIText> txtValue;
    eng::Ref<eng::UIText> txtValueToAdd;  // the battle never writes it
    const PowerUpData* DATA = nullptr;    // the power-up's catalog record
    float fCountTimeReload = 0;

    // Reloaded and at least one owned.
    bool isUnlocked() const;
    int iNUMBER() const;
    void iNUMBER(int value);

    void Init();
    void Clicked();
    // Uses the power-up at a world point.
    void Active(eng::Vec2 _pos);
    // After the effect: one fewer, reload again, the bag shows itself again.
    void Used();
    void UpdateUI();
    void Update();

   private:
    bool connected_ = false;
  };

  eng::Ref<eng::UIButton> buBag;
  eng::Ref<eng::GameObject> objBagCloseIcon;
  eng::Ref<eng::UIImage> imaBagIcon;
  eng::Ref<eng::GameObject> objPowerUpButtonGroup;
  eng::SpritePath sprBag{"ui/bag.svg"};
  eng::Ref<eng::GameObject> objTextHint;
  bool isWaitingForPlayerInput = false;
  POWER_UP CURRENT{};
  std::vector<PowerUpButton> LIST_POWER_UP;

  // Builds the bag, the group and the hint under the battle canvas's safe area.
  void Build(eng::GameObject& _safeArea);

  bool POWER_UP_UI() const;
  void POWER_UP_UI(bool value);
  bool WAITTING_FOR_PLAYER_INPUT() const { return isWaitingForPlayerInput; }
  void WAITTING_FOR_PLAYER_INPUT(bool value);
  void SetSpriteForButtonBag(const eng::SpritePath& _spr);
  // The button of that power-up, or nullptr.
  PowerUpButton* Get(POWER_UP _powerup);

  void HandOnPowerUpActived(POWER_UP _powerup, eng::Vec2 _pos, float _range);
  void HandleOnUpdatePlayerGem();

  void Init() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetButton(eng::UIButton* _bu);
  void InstallUsedHook();
  bool connected_ = false;
};
