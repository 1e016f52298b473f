/*
 * Builds the scene that ends the campaign and wires its buttons. Build creates the frame, the
 * pictures and four buttons, storing each button in a field of the screen component; Start then
 * attaches the actions to those fields, so they must be filled before it runs. Start also unlocks
 * the finishing achievement and logs the completion, each only if its service exists.
 */
#include "screens/MainCode_Complete.h"

#include <string>

#include "core/GPGSIds.h"
#include "data/InfoGame.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "screens/ScreenScene.h"
#include "services/TheFirebaseManager.h"
#include "services/TheGooglePlayServices.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

// Takes a pointer to an InfoGame member, so one function serves both links. The link is read at
// the time of the tap, and nothing opens without a current info record or a UI manager.
void OpenLink(std::string InfoGame::*link) {
  const TheDataManager* data = TheDataManager::GetInstance();
  const InfoGame* info = data ? data->INFO_GAME_MANAGER.CURRENT() : nullptr;
  TheUIManager* ui = TheUIManager::GetInstance();
  if (info && ui) ui->OpenLink(info->*link);
}

}  // namespace

void MainCode_Complete::Start() {
  // Skips an empty button reference. The action is copied into the listener because it runs after
  // Start has returned.
  const auto on = [](const eng::Ref<eng::UIButton>& b, auto action) {
    if (b)
      b->onClick.Add([action] {
        MenuKit::PlayClick();
        action();
      });
  };
  on(buLikeUs, [] { OpenLink(&InfoGame::strLinkLike); });
  on(buMoreGame, [] { OpenLink(&InfoGame::strLinkMoreGame); });
  on(buLevelSelection, [] { ScreenScene::OpenLevelSelection(); });
  on(buContactUs, [] {
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SentEmail();
  });
  if (TheGooglePlayServices* games = TheGooglePlayServices::GetInstance())
    games->UnlockingAchievement(GPGSIds::achievement_finished_the_game);
  if (TheFirebaseManager* analytics = TheFirebaseManager::GetInstance())
    analytics->LogCompleteGame();
}

void MainCode_Complete::Build(eng::Engine& engine) {
  const ScreenScene::Parts frame =
      ScreenScene::Build(engine, "CAMPAIGN COMPLETE", eng::Color::Rgb(60, 52, 30));
  eng::GameObject* safe = frame.safe;
  auto* screen = engine.CreateObject("MainCode_Complete")->AddComponent<MainCode_Complete>();
  // The corner back button leads where the LEVELS button does.
  frame.buBack->onClick.Add([] {
    MenuKit::PlayClick();
    ScreenScene::OpenLevelSelection();
  });

  UiLayout::Image("imaRays", safe, UiLayout::At({0.5f, 0.5f}, {0, 120}, {620, 620}),
                  {"ui/light_rays.svg"});
  UiLayout::Image("imaTrophy", safe, UiLayout::At({0.5f, 0.5f}, {0, 130}, {320, 320}),
                  {"ui/trophy.svg"});
  UiLayout::Text("txtContent", safe, UiLayout::At({0.5f, 0.5f}, {0, -260}, {1700, 140}),
                 "Every level is held. The front line is yours, commander.", 42, UiLayout::kText);
  // The buttons keep their distance under the words on any screen shape.
  eng::GameObject* bar =
      UiLayout::Object("Buttons", safe, UiLayout::At({0.5f, 0.5f}, {0, -380}, {1500, 110}));
  struct Link {
    const char* name;
    const char* label;
    const char* icon;
    eng::Ref<eng::UIButton>* field;
  };
  // Each entry carries the address of the field its button goes into, so the loop fills the very
  // fields Start reads.
  const Link links[] = {
      {"buLikeUs", "RATE US", "ui/star_yellow.svg", &screen->buLikeUs},
      {"buMoreGame", "MORE GAMES", "ui/play.svg", &screen->buMoreGame},
      {"buLevelSelection", "LEVELS", "ui/upgrade_tree.svg", &screen->buLevelSelection},
      {"buContactUs", "CONTACT US", "ui/achievement.svg", &screen->buContactUs}};
  // Centres run from -570 to 570 in steps of 380; with buttons 360 wide that leaves gaps of 20 and
  // fills the 1500 wide bar exactly, from -750 to 750.
  for (int k = 0; k < 4; ++k) {
    *links[k].field = MenuKit::Button(
        links[k].name, bar, UiLayout::At({0.5f, 0.5f}, {-570 + float(k) * 380, 0}, {360, 100}),
        links[k].label, {links[k].icon});
    if (eng::UIText* label = MenuKit::Label(links[k].field->get())) {
      label->fontSize = 30;  // one size for all four
      // Best fit would size each label to its own text and undo the shared size.
      label->bestFit = false;
    }
  }
}
