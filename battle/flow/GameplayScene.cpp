/*
 * Assembles the battle scene in code: camera, registry and pools first, then the controller with
 * its frame markers, then the canvas whose safe area the controller's members fill with their own
 * UI. The controller later asks LevelPath which level template to clone. The members exist as soon
 * as the controller is constructed, so their Build calls can follow at once, and they must come
 * before the controller's Start, which initialises what was built.
 */
#include "battle/flow/GameplayScene.h"

#include "battle/flow/BattleState.h"
#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/GameplayUI.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/PlayerInput.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

std::string GameplayScene::LevelPath(bool _quiet) {
  const TheDataManager* data = TheDataManager::GetInstance();
  if (data && !data->OBJ_CURRENT_LEVEL_PREFAB.empty()) return data->OBJ_CURRENT_LEVEL_PREFAB.path;
  const int level = data ? data->PLAYER_DATA.iCurrentLevel : 0;
  // The profile counts levels from 0 and the templates from 1: iCurrentLevel 0 gives
  // "Levels/Level_1". Without a data manager the first level is used too.
  std::string path = "Levels/Level_" + std::to_string(level + 1);
  if (!_quiet) eng::Log::Info("no level chosen for the battle: playing " + path);
  return path;
}

eng::Camera* GameplayScene::BuildCamera(eng::Engine& engine) {
  eng::GameObject* cam = engine.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = eng::Color::Rgb(70, 88, 52);
  // An orthographic size is half the visible height, so 10.8 units of battlefield need 5.4.
  camera->orthographicSize = kBattlefieldHeight / 2;
  // Between 3:2 and 16:9 too the whole width shows: the base and the roads into it sit
  // by the battlefield's side.
  cam->AddComponent<ConfigCameraSize>()->fMinWidth = kBattlefieldWidth;
  return camera;
}

void GameplayScene::Build(eng::Engine& engine) {
  BuildCamera(engine);

  // The registry and the pools are created ahead of the controller, whose Awake clones the level.
  engine.CreateObject("TheGameplayObjManager")->AddComponent<TheGameplayObjManager>();
  if (!eng::Resources::Instantiate("Battle/ThePoolManager"))
    eng::Log::Error("the battle's pool manager did not load");

  eng::GameObject* controller = engine.CreateObject("MainCode_Gameplay");
  eng::GameObject* left = engine.CreateObject("LeftCameraFrame", controller);
  eng::GameObject* right = engine.CreateObject("RightCameraFrame", controller);
  auto* game = controller->AddComponent<MainCode_Gameplay>();
  controller->AddComponent<BattleState>();
  game->tranLeftCameraFrame = {"LeftCameraFrame", left};
  game->tranRightCameraFrame = {"RightCameraFrame", right};

  eng::GameObject* canvas = UiLayout::Object("Canvas", nullptr, UiLayout::Fill());
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* safe = UiLayout::Object("SafeArea", canvas, UiLayout::Fill());
  safe->AddComponent<SafeAreaFitter>();
  // The order of these calls is also the drawing order: what a later member adds under the safe
  // area lies over the HUD.
  game->thisGameplayUI->Build(*safe);
  game->thisPowerUpManager->Build(*safe);
  game->thisTowerPropertyUI->Build(*safe);
  game->thisBuyingTowerUI->Build(*safe);
  game->thisPlayerInput->Build(*safe);
}
