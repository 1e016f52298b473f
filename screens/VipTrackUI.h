#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class VipData;

// A VIP tier row of the shop, bought with gold. Tiers open one at a time: a row more than
// one above the player's tier stays covered.
class VipTrackUI : public eng::Component {
 public:
  const VipData* VIP_DATA = nullptr;
  eng::Ref<eng::UIText> txtTitle, txtContent, txtPriceGold;
  eng::Ref<eng::UIImage> imaIcon;
  eng::Ref<eng::UIButton> buBuy;
  eng::Ref<eng::GameObject> objLock;

  static VipTrackUI& Build(eng::GameObject& row, const VipData& data);
  void UpdateUIStatus();
  void UpdateLock();
  void Buy();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};
