#pragma once
#include "core/MySingleton.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
}  // namespace eng

// The first scene: a loading bar, then the title, then play, settings, achievements and
// the leaderboard over an illustrated battlefield (a wide picture on phones, a squarer one
// on tablets).
//   Canvas/SafeArea/objUi/buPlay  .../buSetting  .../buArchiment  .../buTopScore
class MainCode_MainMenu : public MySingleton<MainCode_MainMenu> {
 public:
  class MainBGManager {
   public:
    eng::SpritePath sprPhoneBG{"menu/menu_phone.svg"}, sprTabletBG{"menu/menu_tablet.svg"};
    eng::Ref<eng::UIImage> imaBG;
    static constexpr float kPhoneAspect = 2400.f / 1080, kTabletAspect = 2048.f / 1536;

    // Wider than 16:9.
    static bool isPhone();
    void Init();
  };

  eng::Ref<eng::UIButton> buSetting, buArchiment, buTopScore, buPlay;
  eng::Ref<eng::GameObject> objNameGame, objUi, objDebugModeText, objLoading;
  eng::Ref<eng::UIImage> imaBG, imaLoadingBar;
  float fLoadingTime = 2;
  float fCountTime = 0;
  MainBGManager thisMainBGManager;

  static void BuildScene();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Routine IeIntro();
  void SetButton(eng::GameObject* _bu) override;
  void HandleOnLoginSuccess();
  void HandleOnLoginFail();
  bool subscribed_ = false;
  int phase_ = 0;  // 0 loading, 1 title, 2 menu
};
