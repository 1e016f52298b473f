#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/MySingleton.h"
#include "engine/Fields.h"

class TowerPos;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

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
    enum class GAME_STATUS : int32_t { loading, victory, gameover, playing, pausing };
    enum class SPEED : int32_t { normal, faster, pause };

    GAME_STATUS eGameStatus = GAME_STATUS::loading;
    SPEED eSpeed = SPEED::normal;
    SPEED eCurrentSpeed = SPEED::normal;

    GAME_STATUS eGAME_STATUS() const { return eGameStatus; }
    void eGAME_STATUS(GAME_STATUS value);
    SPEED eSPEED() const { return eSpeed; }
    void eSPEED(SPEED value);
  };

  // The battle screen's members, each in its own file (GameplayUI.h ...).
  class GameplayUI;
  class PlayerInput;
  class PowerUpManager;
  class TowerPropertyUI;
  class BuyingTowerUI;

  eng::ObjectPath tranLeftCameraFrame;
  eng::ObjectPath tranRightCameraFrame;
  GameStatus thisGameStatus;
  std::unique_ptr<GameplayUI> thisGameplayUI;
  std::unique_ptr<PlayerInput> thisPlayerInput;
  std::unique_ptr<PowerUpManager> thisPowerUpManager;
  std::unique_ptr<TowerPropertyUI> thisTowerPropertyUI;
  std::unique_ptr<BuyingTowerUI> thisBuyingTowerUI;

  MainCode_Gameplay();
  ~MainCode_Gameplay() override;

  template <class V>
  void Fields(V& v) {
    v("tranLeftCameraFrame", tranLeftCameraFrame);
    v("tranRightCameraFrame", tranRightCameraFrame);
  }

  void UpdateRepeat();
  // What the panels need of the input, asked through here: the site the player tapped last
  // (null when none or gone) and hiding the ring that marks it.
  TowerPos* ChosenSite() const;
  void HideChoosingCircle();
  void HandleOnShowPopup();
  void HandleOnHidePopup();
  // The level and its wallet report through the bus: the last wave cleared, the hearts run
  // out, and the wallet's changes for the HUD.
  void HandleOnVictory();
  void HandleOnGameover();
  void HandleOnHeartLost();
  void HandleOnHeartChanged(int _hearts);
  void HandleOnMoneyChanged(int _money);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
};

template <>
struct eng::EnumNames<MainCode_Gameplay::GameStatus::GAME_STATUS> {
  static constexpr std::string_view names[] = {"loading", "victory", "gameover", "playing",
                                               "pausing"};
};
template <>
struct eng::EnumNames<MainCode_Gameplay::GameStatus::SPEED> {
  static constexpr std::string_view names[] = {"normal", "faster", "pause"};
};
