#pragma once
#include <vector>

#include "battle/flow/MainCode_Gameplay.h"
#include "core/TheEnumManager.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class TowerData;
namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// The build panel: one button per tower kind, the second tap builds.
class MainCode_Gameplay::BuyingTowerUI {
 public:
  // One tower kind's button.
  class BuyingUI {
   public:
    TheEnumManager::TOWER eTower{};
    eng::Ref<eng::UIButton> buBuying;
    eng::Ref<eng::GameObject> objTicked;
    eng::Ref<eng::GameObject> objLevelUnlock;
    eng::Ref<eng::UIText> txtLevelUnlock;  // on the lock: the level the kind unlocks at
    bool isShowInfo = false;
    eng::Ref<eng::UIImage> imaIcon;
    eng::Ref<eng::UIText> txtPrice;
    const TowerData* DATA = nullptr;  // the kind's catalog record

    eng::UIImage* imaBG() const;
    bool isSHOW_INFO() const { return isShowInfo; }
    void isSHOW_INFO(bool value);
    bool isLocked() const;  // not yet unlocked in this level

    void Init();
    void Buy();
    void UpdateUiStatus();
  };

  static constexpr eng::Vec2 kSize{700, 440};  // canvas units

  std::vector<BuyingUI> LIST_BUYING_BUTTON;
  eng::Ref<eng::GameObject> objGROUP;

  // Builds the panel (hidden) and its eight buttons.
  void Build(eng::GameObject& _safeArea);

  bool BUYING_UI() const;
  void BUYING_UI(bool value);

  void Init();
  void UpdateUI();
  void HideAllTick();

 private:
  bool initialised_ = false;
};
