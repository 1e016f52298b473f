#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "engine/Ref.h"
#include "screens/GroupUIManager.h"

namespace eng {
class Engine;
class GameObject;
class UIButton;
}  // namespace eng
class MissionTrackUI;
class ScrollList;

// The Mission scene: the missions in two tabs, "general" and "battle", each row with its
// progress and the button that collects its reward.
class MainCode_Mission : public MySingleton<MainCode_Mission> {
 public:
  using KIND = TheEnumManager::KIND_OF_MISSION;

  GroupUIManager thisGroupUIManager;  // "general", then "battle"
  eng::Ref<ScrollList> tranDailyParent, tranBattlePerant;
  eng::Ref<eng::UIButton> buClose;

  void UpdateUiStatus();

  static void Build(eng::Engine& engine);
  nlohmann::json State() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<eng::Ref<MissionTrackUI>> rows_;
};
