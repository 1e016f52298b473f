#pragma once
#include "screens/ShopTrackUI.h"

class PowerUpData;
class Shop;

// A power-up row of the shop: bought one at a time with gems.
class IapPowerUpTrackUI : public ShopTrackUI {
 public:
  const PowerUpData* DATA = nullptr;
  eng::Ref<eng::UIText> txtName, txtValueToAdd, txtPrice;
  eng::Ref<eng::UIButton> buShowInfo;
  eng::Ref<Shop> thisShop;

  static IapPowerUpTrackUI& Build(eng::GameObject& row, const PowerUpData& data, Shop& shop);
  void Buy() override;
  void ShowInfo();

 protected:
  void Start() override;
};
