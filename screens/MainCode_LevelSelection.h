#pragma once
#include <array>
#include <memory>
#include <vector>

#include "battle/level/TheLevel.h"
#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "data/ThePlayerData.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class ScrollView;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng
class PowerUpData;

// The hub between battles: the scrollable map of level buttons, the star totals, the
// buttons to every other screen, the level's information panel (mode, waves, coins,
// gifts, power-ups, play) and a power-up offered for a rewarded video.
//   Canvas/Map/Content/Level_<n>          a level button (n from 1)
//   Canvas/SafeArea/Top/bu*  Canvas/SafeArea/Bottom/bu*   the hub buttons
//   Canvas/LevelInfo/Panel/bu*             the information panel
//   Canvas/SafeArea/PowerUpRewarded/bu*    the rewarded power-up
class MainCode_LevelSelection : public MySingleton<MainCode_LevelSelection> {
 public:
  using STAR = TheEnumManager::STAR;
  using LevelStar = ThePlayerData::LevelStarManager::LevelStar;

  class LevelButtonManager {
   public:
    class LevelButtonSprite {
     public:
      eng::SpritePath sprWhiteStar{"ui/star_white.svg"}, sprBlueStar{"ui/star_blue.svg"},
          sprYellowStar{"ui/star_yellow.svg"}, sprEmptyStar{"ui/star_empty.svg"};
      const eng::SpritePath* Get(STAR _eStar) const;
      const eng::SpritePath& sprEMPTY() const { return sprEmptyStar; }
    };

    class LevelButton {
     public:
      eng::Ref<eng::UIButton> buLevel;
      eng::Ref<eng::GameObject> objCircleEffect;
      std::array<eng::Ref<eng::UIImage>, 3> ARRAY_STAR_IMAGE;
      eng::Ref<eng::UIText> txtLevel;
      eng::Ref<eng::GameObject> objLock;
      int iIndex = 0;
      const LevelStar* thisLevelStar = nullptr;

      bool isUnlocked() const;
      bool isCurrentLevel() const;
      const LevelStar* LEVEL_DATA() const { return thisLevelStar; }
      void LEVEL_DATA(const LevelStar* value);
      void Init(int _indexLevel, eng::UIButton* _buLevel);
      void Clicked();
    };

    eng::Ref<eng::GameObject> objPointHand;
    std::vector<eng::Ref<eng::UIButton>> LIST_TRAN_LEVEL_BUTTON;
    std::vector<LevelButton> LIST_LEVEL_BUTTON;
    LevelButtonSprite thisLevelButtonSprite;

    void Init();
    // How many level templates there are: Levels/Level_1, Level_2, ... with no gap.
    static int iTotalLevel();
  };

  class LevelInfoScreen {
   public:
    eng::Ref<eng::GameObject> objPopup, objPointHand;
    eng::Ref<eng::UIButton> buPlay, buClose, buModeEasy, buModeNormal, buModeHard;
    eng::Ref<eng::UIText> txtLevel, txtWave, txtCoin, txtGiftGem, txtGiftGold, txtGiftEnergy,
        txtMode;
    eng::Ref<eng::UIImage> imaIconMap;
    // The star rows of the three modes (each holds three star pictures).
    eng::Ref<eng::GameObject> imaStarWhite, imaStarBlue, imaStarYellow;
    std::vector<eng::Ref<eng::UIButton>> ARRAY_POWER_UP_BUTTON;
    std::unique_ptr<TheLevel::LevelConfig> thisLevelConfig;
    int iStarWhite = 0, iStarBlue = 0, iStarYellow = 0;

    int iCURRENT_LEVEL() const;
    STAR eCURRENT_MODE() const;
    void eCURRENT_MODE(STAR value);

    void SetUp();
    void Init(int _lvl);
    void Active(bool _act);
    bool isShowing() const;
    void InitLevelInfo();
    void InitStarsInfo();
    void AutoChooseMode();
    bool isUnlockMode(STAR _star) const;
    void ChooseMode(STAR _star);
    void UpdateUiStatus();
    void InitPowerUpInfo();
    void ShowPowerUpShop();
  };

  // Star rows for the information panel, by count (clamped to 0..3).
  class SpriteStarManager {
   public:
    static void Draw(eng::GameObject* row, STAR _colour, int _star);
  };

  class PowerUpRewarded {
   public:
    eng::Ref<eng::UIButton> buNextPowerup, buPrePowerup, buWatchAds;
    eng::Ref<eng::GameObject> objClose;
    eng::Ref<eng::UIImage> imaPowerUpIcon;
    eng::Ref<eng::UIText> txtName;
    const PowerUpData* _currentPowerUp = nullptr;
    int iIndexCurrentPowerUp = 0;
    float fCountTime = 0.5f;

    int iTotalPowerUp() const;
    const PowerUpData* CURRENT_POWER_UP() const { return _currentPowerUp; }
    void CURRENT_POWER_UP(const PowerUpData* value);
    void Init();
    void Update(float dt);
    void UpdateUiStatus();
    void Browse(int step);
    void WatchAds();
  };

  eng::Ref<eng::UIButton> buSetting, buMission, buUpgrade, buUnits, buShop, buVideoRewarded,
      buGiftDaily, buArchievement, buTopScore, buVip, buBugReport;
  eng::Ref<eng::ScrollView> thisMapScrollRect;
  eng::Ref<eng::UIText> txtTotalWhite, txtTotalBlue, txtTotalYellow, txtVip;
  eng::Ref<eng::UIImage> imaVip;
  LevelButtonManager thisLevelButtonManager;
  LevelInfoScreen thisLevelInfoScreen;
  SpriteStarManager thisSpriteStarManager;
  PowerUpRewarded thisPowerUpRewarded;

  // Builds the scene's objects and this controller.
  static void BuildScene();

  void UpdateUiStatus();
  void UpdateVipUI();

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetButton(eng::GameObject* _bu) override;
  bool subscribed_ = false;
  float pulse_ = 0;
};
