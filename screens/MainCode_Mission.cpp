#include "screens/MainCode_Mission.h"

#include "data/MissionData.h"
#include "data/TheUnitManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "screens/MissionTrackUI.h"
#include "screens/ScreenScene.h"
#include "ui/UiLayout.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;

MainCode_Mission* Screen() {
  return MainCode_Mission::GetInstance();
}

}  // namespace

void MainCode_Mission::Start() {
  if (buClose)
    buClose->onClick.Add([] {
      ScreenScene::OpenLevelSelection();
      ScreenScene::Play(SOUND::ui_click);
    });
  const TheUnitManager* units = TheUnitManager::GetInstance();
  const int total = units ? units->thisMissionManager.iTOTAL() : 0;
  int counts[2] = {0, 0};
  for (int i = 0; i < total; ++i) {
    const MissionData* mission = units->thisMissionManager.Get(i);
    const bool battle = mission->eKindOfMission == KIND::battle;
    eng::RectTransform* parent = battle ? tranBattlePerant.get() : tranDailyParent.get();
    if (!parent) continue;
    int& n = counts[battle ? 1 : 0];
    MissionTrackUI* row = MissionTrackUI::Create(parent->gameObject(), n);
    row->Init(++n, mission);
    rows_.push_back(row);
  }
  for (int k = 0; k < 2; ++k)
    if (eng::RectTransform* parent = k ? tranBattlePerant.get() : tranDailyParent.get())
      parent->sizeDelta.y = float(counts[k]) * (MissionTrackUI::kHeight + MissionTrackUI::kGap);
  for (Group& g : thisGroupUIManager)
    if (g.buGroup)
      g.buGroup->onClick.Add([this, id = g.id] {
        ScreenScene::Play(SOUND::ui_click);
        ShowGroup(id);
      });
  if (!thisGroupUIManager.empty()) ShowGroup(thisGroupUIManager.front().id);
  UpdateUiStatus();
  eng::Automation::AddState("mission", [] {
    MainCode_Mission* screen = Screen();
    return screen ? screen->State() : nlohmann::json();
  });
}

void MainCode_Mission::OnDestroy() {
  eng::Automation::RemoveState("mission");
}

void MainCode_Mission::ShowGroup(const std::string& _id) {
  shown_ = _id;
  for (Group& g : thisGroupUIManager) {
    if (g.objList) g.objList->SetActive(g.id == _id);
    if (g.buGroup) ScreenScene::Tint(*g.buGroup, g.id == _id);
  }
}

void MainCode_Mission::UpdateUiStatus() {
  const TheUnitManager* units = TheUnitManager::GetInstance();
  for (Group& g : thisGroupUIManager) {
    if (!g.objRedNote || !units) continue;
    const KIND kind = g.id == "battle" ? KIND::battle : KIND::general;
    g.objRedNote->SetActive(units->thisMissionManager.isCheckCompleteMission(kind));
  }
}

nlohmann::json MainCode_Mission::State() const {
  nlohmann::json badges = nlohmann::json::object();
  for (const Group& g : thisGroupUIManager)
    badges[g.id] = g.objRedNote && g.objRedNote->activeSelf();
  nlohmann::json rows = nlohmann::json::array();
  const KIND kind = shown_ == "battle" ? KIND::battle : KIND::general;
  for (const auto& r : rows_)
    if (r && r->DATA() && r->DATA()->eKindOfMission == kind) rows.push_back(r->State());
  return {{"group", shown_}, {"badges", badges}, {"rows", rows}};
}

void MainCode_Mission::Build(eng::Engine& engine) {
  const ScreenScene::Parts frame =
      ScreenScene::Build(engine, "MISSIONS", eng::Color::Rgb(42, 56, 60));
  eng::GameObject* safe = frame.safe;
  auto* screen = engine.CreateObject("MainCode_Mission")->AddComponent<MainCode_Mission>();
  screen->buClose = frame.buBack;

  eng::GameObject* panel =
      &UiLayout::Panel("MissionList", safe, UiLayout::At({0.5f, 0.5f}, {0, -80}, {1700, 780}))
           ->gameObject();
  const char* ids[] = {"general", "battle"};
  const char* captions[] = {"GENERAL", "BATTLE"};
  for (int k = 0; k < 2; ++k) {
    Group g;
    g.id = ids[k];
    g.buGroup = UiLayout::Button("buGroup_" + g.id, safe,
                                 UiLayout::At({0.5f, 1}, {-180 + float(k) * 360, -175}, {320, 84}),
                                 captions[k], {k ? "missions/battle.svg" : "ui/mission.svg"});
    g.objRedNote = &UiLayout::Image("objRedNote", &g.buGroup->gameObject(),
                                    UiLayout::At({1, 1}, {-8, -8}, {48, 48}), {"ui/badge.svg"})
                        ->gameObject();
    eng::GameObject* list = UiLayout::Object("List_" + g.id, panel, UiLayout::Fill(20));
    auto* view = list->AddComponent<eng::ScrollView>();
    eng::GameObject* content = UiLayout::Object("Content", list,
                                                {.anchorMin = {0, 1},
                                                 .anchorMax = {1, 1},
                                                 .position = {0, 0},
                                                 .size = {0, 0},
                                                 .pivot = {0.5f, 1}});
    view->content = content->GetComponent<eng::RectTransform>();
    (k ? screen->tranBattlePerant : screen->tranDailyParent) = view->content;
    g.objList = list;
    screen->thisGroupUIManager.push_back(g);
  }
}
