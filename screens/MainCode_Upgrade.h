/*
 * Declares the upgrade screen's controller with its two helpers, the button manager and the info
 * board. The button manager ties each shown button to a record, a click passes that record to the
 * board, and the board switches it and asks the screen for new totals. Records are held by plain
 * pointer and not owned, so they must outlive the screen.
 */
#pragma once
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Ref.h"
#include "screens/ProgressScreen.h"

class UpgradeData;

// The Upgrade scene: switching permanent upgrades on by committing earned stars of their
// colour, and off again to free the stars.
class MainCode_Upgrade : public ProgressScreen<MainCode_Upgrade> {
 public:
  static constexpr const char* kPart = "upgrade";
  using STAR = TheEnumManager::STAR;

  class UpgradeButtonManager {
   public:
    class UnitButton {
     public:
      eng::Ref<eng::UIButton> buUpgrade;
      eng::Ref<eng::UIImage> imaStar;
      eng::Ref<eng::UIText> txtStar;
      const UpgradeData* thisData = nullptr;
      const UpgradeData* DATA() const { return thisData; }
      void Init(eng::UIButton* _bu, const UpgradeData* _data);
      void Clicked() const;
    };
    // Filled by Build, one per grid place; the position is the record's index.
    std::vector<eng::Ref<eng::UIButton>> LIST_BUTTON;
    std::vector<UnitButton> LIST_UNIT_BUTTON;  // the buttons that show a record
    void Init();
  };

  class InfoBoard {
   public:
    eng::Ref<eng::UIText> txtName, txtContent, txtStar;
    eng::Ref<eng::UIImage> imaIcon, imaStar;
    eng::Ref<eng::UIButton> buUpgrade, buReset;
    // Null until an upgrade is tapped, and the board's two actions do nothing while it is.
    const UpgradeData* thisData = nullptr;
    const UpgradeData* DATA() const { return thisData; }
    void DATA(const UpgradeData* value);
    void Init();
    void Upgrade();
    void Reset();
  };

  eng::Ref<eng::UIText> txtStarWhite, txtStarBlue, txtStarYellow;
  eng::Ref<eng::UIButton> buBack;
  UpgradeButtonManager thisUpgradeButtonManager;
  InfoBoard thisInfoBoard;

  int iTotalWhiteStarInUsed() const;
  int iTotalBlueStarInUsed() const;
  int iTotalYellowStarInUsed() const;
  int iTotalWhiteStar() const;
  int iTotalBlueStar() const;
  int iTotalYellowStar() const;
  bool IsEnoughtStarToUpgrade(STAR _star, int _starRequets) const;
  void UpdateUiStatus();

  static void Build(eng::Engine& engine);
  nlohmann::json State() const;

 protected:
  void Open() override;
};
