#pragma once
#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class MissionData;

// One row of the mission list: the mission's progress, its gifts and the claim button.
class MissionTrackUI : public eng::Component {
 public:
  eng::Ref<eng::UIText> txtIndex, txtName, txtContent, txtCurrentValue, txtClaim;
  eng::Ref<eng::UIButton> buClaim;
  eng::Ref<eng::UIImage> imaIcon, imaProccesingBar;
  eng::Ref<eng::UIImage> imaIconGiftGem, imaIconGiftGold, imaIconGiftWrench;
  eng::Ref<eng::GameObject> objNote;

  // Builds the row's parts on a list's row object.
  static MissionTrackUI* Create(eng::GameObject& row);
  void Init(int _index, const MissionData* _data);
  const MissionData* DATA() const { return _data; }
  void DATA(const MissionData* value);
  void Claim();
  nlohmann::json State() const;

  static constexpr float kHeight = 132, kGap = 14;

 protected:
  void Start() override;

 private:
  const MissionData* _data = nullptr;
};
