#pragma once
#include "screens/ShopTrackUI.h"

class IapGemData;

// A currency package row of the shop. The package is taken through the store; a refused
// purchase says so and delivers nothing.
class IapGemTrackUI : public ShopTrackUI {
 public:
  const IapGemData* DATA = nullptr;
  eng::Ref<eng::UIText> txtName, txtValueToAdd, txtSaleOff;

  // The row with its sale badge, under the group's list.
  static IapGemTrackUI& Build(eng::GameObject& row, const IapGemData& data);
  eng::GameObject* objSaleOff() const;  // the sale badge
  void Buy() override;

 protected:
  void Start() override;
};
