#pragma once
#include <string_view>

#include "engine/Ref.h"
#include "screens/GroupUIManager.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class PowerUpData;

// The shop pop-up: four tab groups of rows (gold and gem packages, power-ups bought with
// gems, VIP tiers bought with gold), the currency boards along the top and a detail panel
// for one power-up.
//   TheUIManager/Popups/shop/Panel/Tabs/bu_<group>
//   TheUIManager/Popups/shop/Panel/Content/<group>/List/Content/<row>/buAction
class Shop : public Popup {
 public:
  static constexpr std::string_view GOLD = "gold", GEM = "gem", POWER_UP = "power_up", VIP = "vip";

  struct PowerUpInfo {
    eng::Ref<eng::GameObject> objPopup;
    eng::Ref<eng::UIText> txtName, txtContent;
    eng::Ref<eng::UIImage> imaIcon;
    eng::Ref<eng::UIButton> buClose;

    void Show(const PowerUpData& _data);
    void Close();
  };

  static inline eng::Ref<Shop> Instance;
  GroupUIManager thisGroupUIManager;
  PowerUpInfo thisPowerUpInfo;

  static Popup* Build(eng::GameObject& root);
  // Shows the shop and brings up a group: what the boards, notes and screens do.
  static void Open(std::string_view _group);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
