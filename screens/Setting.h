#pragma once
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
class UIText;
}  // namespace eng

// The settings pop-up: music, sound and vibration switches, links, the support e-mail,
// the about pop-up, the how-to-play tutorial and the games service.
//   TheUIManager/Popups/setting/Panel/Content/Switches/buMusic (buSound, buVibration)
//   TheUIManager/Popups/setting/Panel/Content/Links/bu*
class Setting : public Popup {
 public:
  eng::Ref<eng::UIButton> buMusic, buSound, buFacebook, buAboutUs, buBusReport, buBuShare,
      buPrivacyPolicy, buHowToPlay, buVibration, buLikeUs, buArchievement, buTopScore;
  eng::Ref<eng::UIText> txtVersion;
  eng::SpritePath sprOnButton{"ui/switch_on.svg"}, sprOffButton{"ui/switch_off.svg"};

  static Popup* Build(eng::GameObject& root);
  void HandleUpdateUI();
  void SetButton(eng::UIButton* _bu);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};
