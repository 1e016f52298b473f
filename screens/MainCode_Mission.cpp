/*
 * Fills two mission tabs and reports them as JSON. Build creates a tab with its own scroll list
 * for each group, and Open then adds a row per mission to the matching list and keeps it in rows_.
 * The badges and State pick a mission kind from the group ids "general" and "battle", so those
 * strings must agree wherever they appear.
 */
#include "screens/MainCode_Mission.h"

#include "data/MissionData.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "screens/MenuKit.h"
#include "screens/MissionTrackUI.h"
#include "screens/ScreenScene.h"
#include "screens/ScrollList.h"
#include "ui/UiLayout.h"

void MainCode_Mission::Open() {
  if (buClose)
    buClose->onClick.Add([] {
      ScreenScene::OpenLevelSelection();
      MenuKit::PlayClick();
    });
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const int total = units ? units->thisMissionManager.iTOTAL() : 0;
  for (int i = 0; i < total; ++i) {
    const MissionData* mission = units->thisMissionManager.Get(i);
    // Anything that is not a battle mission goes to the other list. If that list is missing the
    // mission is skipped, so rows_ can be shorter than iTOTAL().
    ScrollList* list =
        (mission->eKindOfMission == KIND::battle ? tranBattlePerant : tranDailyParent).get();
    if (!list) continue;
    eng::GameObject* slot = list->AddRow("Row" + std::to_string(list->rowCount()));
    MissionTrackUI* row = MissionTrackUI::Create(*slot);
    row->Init(list->rowCount(), mission);
    rows_.push_back(row);
  }
  thisGroupUIManager.Init();
  UpdateUiStatus();
}

void MainCode_Mission::UpdateUiStatus() {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  // With no TheUnitManager the red notes keep their present state.
  for (const char* id : {"general", "battle"})
    if (auto* g = thisGroupUIManager.Get(id); g && g->objRedNote && units)
      g->objRedNote->SetActive(units->thisMissionManager.isCheckCompleteMission(
          std::string_view(id) == "battle" ? KIND::battle : KIND::general));
}

nlohmann::json MainCode_Mission::State() const {
  nlohmann::json badges = nlohmann::json::object();
  for (const auto& g : thisGroupUIManager.LIST_GROUP)
    badges[g.strID] = g.objRedNote && g.objRedNote->activeSelf();
  const std::string& shown = thisGroupUIManager.strCurrent();
  nlohmann::json rows = nlohmann::json::array();
  // Any id other than "battle" counts as general. Only rows of the shown kind are reported, while
  // the badges cover every group.
  const KIND kind = shown == "battle" ? KIND::battle : KIND::general;
  for (const auto& r : rows_)
    if (r && r->DATA() && r->DATA()->eKindOfMission == kind) rows.push_back(r->State());
  return {{"group", shown}, {"badges", badges}, {"rows", rows}};
}

void MainCode_Mission::Build(eng::Engine& engine) {
  const auto [screen, frame] =
      Create(engine, "MainCode_Mission", "MISSIONS", eng::Color::Rgb(42, 56, 60));
  eng::GameObject* safe = frame.safe;
  screen->buClose = frame.buBack;

  eng::GameObject* panel =
      &UiLayout::Panel("MissionList", safe, ScreenScene::Column(0, 1700, 230, 70))->gameObject();
  eng::GameObject* tabs =
      UiLayout::Object("Tabs", safe, UiLayout::At({0.5f, 1}, {0, -175}, {700, 84}));
  const char* ids[] = {"general", "battle"};
  const char* captions[] = {"GENERAL", "BATTLE"};
  // k = 0 puts "general" at x = -180 and k = 1 puts "battle" at x = 180, which leaves 40 between
  // tabs 320 wide.
  for (int k = 0; k < 2; ++k) {
    auto& g = screen->thisGroupUIManager.Add(
        ids[k], captions[k], tabs,
        UiLayout::At({0.5f, 0.5f}, {-180 + float(k) * 360, 0}, {320, 84}), panel);
    ScrollList& list = ScrollList::Build("List", g.objGroup.get(), UiLayout::Fill(10), false,
                                         MissionTrackUI::kHeight, MissionTrackUI::kGap);
    (k ? screen->tranBattlePerant : screen->tranDailyParent) = &list;
  }
}
