#pragma once
#include <string>
#include <vector>

#include "core/TheEnumManager.h"
#include "engine/Ref.h"
#include "screens/GroupUIManager.h"
#include "screens/ProgressScreen.h"

class MissionTrackUI;
class ScrollList;

// The Mission scene: the missions in two tabs, "general" and "battle", each row with its
// progress and the button that collects its reward.
class MainCode_Mission : public ProgressScreen<MainCode_Mission> {
 public:
  static constexpr const char* kPart = "mission";
  using KIND = TheEnumManager::KIND_OF_MISSION;

  GroupUIManager thisGroupUIManager;  // "general", then "battle"
  eng::Ref<ScrollList> tranDailyParent, tranBattlePerant;
  eng::Ref<eng::UIButton> buClose;

  void UpdateUiStatus();

  static void Build(eng::Engine& engine);
  nlohmann::json State() const;

 protected:
  void Open() override;

 private:
  std::vector<eng::Ref<MissionTrackUI>> rows_;
};
