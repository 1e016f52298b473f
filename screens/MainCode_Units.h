/*
 * Holds the screen's state in five nested parts, kept by value: tower buttons, tower stats,
 * upgrade items, power-up buttons and power-up details. Each part stores references to its widgets
 * and pointers to the data it shows. Click handlers capture the address of some parts, so these
 * must stay inside the one screen object and not be copied or moved elsewhere.
 */
#pragma once
#include <string>
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Ref.h"
#include "screens/ProgressScreen.h"

class PowerUpData;
class TowerData;
class TowerUpgradeItemData;

// The Units scene: the towers tab shows every tower kind level by level with the bonus of
// its bought items and sells the items for energy; the power-ups tab describes the
// power-ups and leads to the shop.
class MainCode_Units : public ProgressScreen<MainCode_Units> {
 public:
  static constexpr const char* kPart = "units";
  using TOWER = TheEnumManager::TOWER;
  using TOWER_LEVEL = TheEnumManager::TOWER_LEVEL;
  using ITEM = TheEnumManager::TOWER_UPGRADE_ITEMS;

  class TowerButton {
   public:
    struct ButtonUI {
      TOWER eTower{};
      eng::Ref<eng::UIButton> buTower;
      void Clicked();
    };
    eng::Ref<eng::GameObject> objPanel;
    // Filled by Build in order of unlock level. Its handlers remember entry addresses, so it must
    // not grow after Init.
    std::vector<ButtonUI> LIST_TOWER_BUTTON;
    void Init();
  };

  class TowerInfo {
   public:
    eng::Ref<eng::GameObject> objPanel;
    eng::Ref<eng::UIText> txtTowerName, txtContent, txtLevel;
    eng::Ref<eng::UIText> txtDamage, txtDamageExtra, txtHearth, txtHearthExtra;
    eng::Ref<eng::UIText> txtSpeedAttack, txtSpeedAttackExtra, txtRange, txtRangeExtra;
    eng::Ref<eng::UIText> txtPrice, txtPriceExtra, txtLevelUnlock;
    eng::Ref<eng::UIButton> buNextLevel, buPreLevel;
    eng::Ref<eng::UIImage> imaLevel, imaSoldier, imaAircraft, imaTank;
    // Tower and level on display, kept so the arrows and a purchase can draw the panel again. Null
    // until a tower with data is shown.
    const TowerData* TOWER_DATA = nullptr;
    TOWER_LEVEL TOWER_LEVEL_SHOWN = TOWER_LEVEL::level_1;

    void Init();
    void ShowTowerInfo(const TowerData* _data, TOWER_LEVEL _level);
  };

  class TowerUpgradeItem {
   public:
    struct ButtonUI {
      // Kept equal to _currentTower by the eCURRENT_TOWER setter; isBought uses it to look up the
      // purchase.
      TOWER eTower{};
      ITEM eItem{};
      const TowerUpgradeItemData* _data = nullptr;
      eng::Ref<eng::UIButton> buItem;
      const TowerUpgradeItemData* DATA() const { return _data; }
      bool isBought() const;
      void Redraw() const;
      void Click();
    };
    TOWER _currentTower{};
    std::vector<ButtonUI> LIST_BUTTON;
    int _buttonUi = 0;  // index into LIST_BUTTON
    eng::Ref<eng::GameObject> imaChooseCircle;
    eng::Ref<eng::UIText> txtName, txtContent, txtPrice;
    eng::Ref<eng::UIButton> buUpgrade;

    TOWER eCURRENT_TOWER() const { return _currentTower; }
    // The overload with an argument does more than store it: it also redraws the grid.
    // CURRENT_BUTTON_UI and PowerUpInfo::DATA follow the same pattern.
    void eCURRENT_TOWER(TOWER value);
    const ButtonUI* CURRENT_BUTTON_UI() const;
    void CURRENT_BUTTON_UI(int index);
    void Init();
    void Upgrade();
  };

  class PowerUpButton {
   public:
    struct Element {
      eng::Ref<eng::UIButton> _buPowerUp;
      const PowerUpData* _data = nullptr;
      void Init();
      void Show();
    };
    eng::Ref<eng::GameObject> objPanel;
    // Created by Build; Init makes one entry in List_Element for each button, at the same index.
    std::vector<eng::Ref<eng::UIButton>> Array_button;
    std::vector<Element> List_Element;
    void Init();
    void UpdateUI(const eng::UIButton* _bu);
  };

  class PowerUpInfo {
   public:
    eng::Ref<eng::GameObject> objPanel;
    eng::Ref<eng::UIText> txtName, txtContent, txtOwned;
    eng::Ref<eng::UIImage> imaIcon;
    eng::Ref<eng::UIButton> buBuy;
    const PowerUpData* _data = nullptr;
    const PowerUpData* DATA() const { return _data; }
    void DATA(const PowerUpData* value);
    void Init();
    void Buy();
  };

  eng::Ref<eng::UIButton> buCallTowerInfo, buCallPowerUpInfo, buBack;
  eng::Ref<eng::UIText> txtGroupTitle;
  TowerButton thisTowerButton;
  PowerUpButton thisPowerUpButton;
  TowerInfo thisTowerInfo;
  PowerUpInfo thisPowerUpInfo;
  TowerUpgradeItem thisTowerUpgradeItem;

  static void Build(eng::Engine& engine);
  void ShowPanel(const std::string& _id);
  nlohmann::json State() const;

 protected:
  void Open() override;

 private:
  // Id of the open tab, either "tower" or "powerup". ShowPanel sets it and State uses it to choose
  // what to report.
  std::string tab_ = "tower";
};
