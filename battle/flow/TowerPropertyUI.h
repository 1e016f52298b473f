#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/flow/MainCode_Gameplay.h"
#include "core/TheEnumManager.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

class Tower;
class TowerData;
namespace eng {
class Animator;
class BoxCollider2D;
class GameObject;
class Transform;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// The tower panel: a built tower's statistics and actions, or a kind about to be built.
class MainCode_Gameplay::TowerPropertyUI : public MainCode_Gameplay::MemberClass {
 public:
  using ATTACK_MODE = TheEnumManager::TOWER_ACTACK_MODE;

  static constexpr eng::Color kWhite = eng::Color::White();
  static constexpr eng::Color kGrey = eng::Color::Rgb(110, 110, 110);
  static constexpr eng::Vec2 kSize{560, 700};  // canvas units

  eng::Ref<eng::GameObject> objUI;
  eng::Ref<eng::GameObject> objLock;
  eng::Ref<eng::Animator> thisAnimator;
  eng::Ref<eng::UIImage> imaHP, imaLevel, imaSoldier, imaTank, imaAirforce;
  eng::Ref<eng::UIText> txtName, txtLevel, txtUpgradePrice, txtSellPrice, txtFixPrice, txtInfo,
      txtDamage, txtBaseHp, txtCurrenHp, txtRange, txtReloadTime;
  eng::Ref<eng::UIButton> buUpgrade, buSell, buFixHp;
  eng::Ref<eng::UIButton> buModeNearestTarget, buModeWeakestTarget, buModeStrongestTarget,
      buModeNeadTheExit;
  bool isInfoOnly = false;

  // Builds the panel, hidden.
  void Build(eng::GameObject& _safeArea);

  bool isINFO_ONLY() const { return isInfoOnly; }
  void isINFO_ONLY(bool value);
  Tower* TOWER() const { return _tower.get(); }
  void TOWER(Tower* value);
  bool ACTIVE_UI() const;
  void ACTIVE_UI(bool value);

  void Init() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowTowerInfo(const TowerData* _towerData, int _level, bool _showTowerContent);
  void HandleOnDestroyTower(Tower* _tower);
  void SetButton(eng::UIButton* _bu);

  // A float in the shortest text that reads back as the same value ("2.5", "3").
  static std::string FloatText(float _value);

 private:
  void UpdateUiStatus();
  void ShowModeButtons(ATTACK_MODE _mode);
  std::array<eng::UIButton*, 4> ModeButtons() const;

  eng::Ref<Tower> _tower;
  std::vector<eng::Ref<eng::GameObject>> actions_;  // mode and action buttons with their prices
  Tower* shown_ = nullptr;  // compared only, for the destroyed tower's event
  int iPriceToUpgrade = 0;
  int iPriceToSell = 0;
  int iPriceToFixHp = 0;
  bool connected_ = false;
};
