#pragma once
#include "screens/ShopTrackUI.h"

class VipData;

// A VIP tier row of the shop, bought with gold. Tiers open one at a time: a row more than
// one above the player's tier stays covered.
class VipTrackUI : public ShopTrackUI {
 public:
  const VipData* VIP_DATA = nullptr;
  eng::Ref<eng::UIText> txtTitle, txtContent, txtPriceGold;
  eng::Ref<eng::GameObject> objLock;

  static VipTrackUI& Build(eng::GameObject& row, const VipData& data);
  void UpdateUIStatus();
  void UpdateLock();
  void Buy() override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};
