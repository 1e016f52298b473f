#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/MySingleton.h"
#include "core/TheEnumManager.h"
#include "engine/Ref.h"

namespace eng {
class Engine;
class GameObject;
class RectTransform;
class UIButton;
}  // namespace eng
class MissionTrackUI;

// The Mission scene: the missions in two tabs, "general" and "battle", each row with its
// progress and the button that collects its reward.
class MainCode_Mission : public MySingleton<MainCode_Mission> {
 public:
  using KIND = TheEnumManager::KIND_OF_MISSION;

  // One tab: its button, its red badge, the scrolling list it shows.
  struct Group {
    std::string id;
    eng::Ref<eng::UIButton> buGroup;
    eng::Ref<eng::GameObject> objRedNote, objList;
  };

  std::vector<Group> thisGroupUIManager;  // "general", then "battle"
  eng::Ref<eng::RectTransform> tranDailyParent, tranBattlePerant;
  eng::Ref<eng::UIButton> buClose;

  void ShowGroup(const std::string& _id);
  void UpdateUiStatus();

  static void Build(eng::Engine& engine);
  nlohmann::json State() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<eng::Ref<MissionTrackUI>> rows_;
  std::string shown_;
};
