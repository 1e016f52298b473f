#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class PowerUpData;
class Shop;

// A power-up row of the shop: bought one at a time with gems.
class IapPowerUpTrackUI : public eng::Component {
 public:
  const PowerUpData* DATA = nullptr;
  eng::Ref<eng::UIText> txtName, txtValueToAdd, txtPrice;
  eng::Ref<eng::UIImage> imaIcon;
  eng::Ref<eng::UIButton> buBuy, buShowInfo;
  eng::Ref<Shop> thisShop;

  static IapPowerUpTrackUI& Build(eng::GameObject& row, const PowerUpData& data, Shop& shop);
  void Buy();
  void ShowInfo();

 protected:
  void Start() override;
};
