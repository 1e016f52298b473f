#pragma once
#include <cstdint>
#include <string_view>

#include "core/MySingleton.h"
#include "engine/Fields.h"

namespace eng {
class Transform;
}

// The battle scene's controller: clones the chosen level, owns the battle's state and
// speed, pauses under pop-ups and drives the HUD, input and panel members.
class MainCode_Gameplay : public MySingleton<MainCode_Gameplay> {
 public:
  // The members' frame: the controller calls these from its own hooks.
  class MemberClass {
   public:
    virtual ~MemberClass() = default;
    virtual void Awake() {}  // never called
    virtual void Init() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
  };

  class GameStatus : public MemberClass {
   public:
    enum class GAME_STATUS : int32_t { loading, playing, pausing, victory, gameover };
    enum class SPEED : int32_t { normal, faster, pause };

    GAME_STATUS eGameStatus = GAME_STATUS::loading;
    SPEED eSpeed = SPEED::normal;
    SPEED eCurrentSpeed = SPEED::normal;

    GAME_STATUS eGAME_STATUS() const { return eGameStatus; }
    void eGAME_STATUS(GAME_STATUS value);
    SPEED eSPEED() const { return eSpeed; }
    void eSPEED(SPEED value);
  };

  // Filled in by the battle screen: HUD, touch input, power-up bag and the two panels.
  class GameplayUI : public MemberClass {
   public:
    void ShowBloodOverlay() {}
    void SetHeartText(int) {}
    void SetCoinText(int) {}
  };
  class PlayerInput : public MemberClass {};
  class PowerUpManager : public MemberClass {};
  class TowerPropertyUI : public MemberClass {};
  class BuyingTowerUI {
   public:
    virtual ~BuyingTowerUI() = default;
    virtual void Init() {}
    virtual void UpdateUI() {}
  };

  eng::ObjectPath tranLeftCameraFrame;
  eng::ObjectPath tranRightCameraFrame;
  GameStatus thisGameStatus;
  GameplayUI thisGameplayUI;
  PlayerInput thisPlayerInput;
  PowerUpManager thisPowerUpManager;
  TowerPropertyUI thisTowerPropertyUI;
  BuyingTowerUI thisBuyingTowerUI;

  template <class V>
  void Fields(V& v) {
    v("tranLeftCameraFrame", tranLeftCameraFrame);
    v("tranRightCameraFrame", tranRightCameraFrame);
  }

  // Vibrates once when the player allows it.
  static void Vibrate();
  void UpdateRepeat();
  void HandleOnShowPopup();
  void HandleOnHidePopup();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};

template <>
struct eng::EnumNames<MainCode_Gameplay::GameStatus::GAME_STATUS> {
  static constexpr std::string_view names[] = {"loading", "playing", "pausing", "victory",
                                                "gameover"};
};
template <>
struct eng::EnumNames<MainCode_Gameplay::GameStatus::SPEED> {
  static constexpr std::string_view names[] = {"normal", "faster", "pause"};
};
