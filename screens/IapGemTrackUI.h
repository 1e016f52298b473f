#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class IapGemData;
class ListRow;

// A currency package row of the shop. The package is taken through the store; a refused
// purchase says so and delivers nothing.
class IapGemTrackUI : public eng::Component {
 public:
  const IapGemData* DATA = nullptr;
  eng::Ref<eng::UIText> txtName, txtValueToAdd, txtSaleOff;
  eng::Ref<eng::UIImage> imaIcon;
  eng::Ref<eng::UIButton> buBuy;

  // The row with its sale badge, under the group's list.
  static IapGemTrackUI& Build(eng::GameObject& row, const IapGemData& data);
  eng::GameObject* objSaleOff() const;  // the sale badge
  void Buy();

 protected:
  void Start() override;
};
