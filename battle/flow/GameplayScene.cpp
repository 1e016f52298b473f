#include "battle/flow/GameplayScene.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleState.h"
#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/GameplayUI.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/PlayerInput.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/level/TheLevel.h"
#include "battle/towers/TheGameplayObjManager.h"
#include "data/MyMath.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

// Half the height of the level's map picture (its root's first child), or 0.
float MapHalfHeight(const std::string& path) {
  auto level = eng::Resources::LoadTemplate(path);
  if (!level || level->root().children.empty()) return 0;
  const eng::ObjectTemplate::Node& map = level->root().children.front();
  for (const auto& c : map.components)
    if (auto* sprite = dynamic_cast<const eng::SpriteRenderer*>(c.proto.get()))
      return std::abs(sprite->size.y * map.scale.y * level->root().scale.y) * 0.5f;
  return 0;
}

}  // namespace

std::string GameplayScene::LevelPath(bool _quiet) {
  const TheDataManager* data = TheDataManager::GetInstance();
  if (data && !data->OBJ_CURRENT_LEVEL_PREFAB.empty()) return data->OBJ_CURRENT_LEVEL_PREFAB.path;
  const int level = data ? data->PLAYER_DATA.iCurrentLevel : 0;
  const std::string path = "Levels/Level_" + std::to_string(level + 1);
  if (!_quiet) eng::Log::Info("no level chosen for the battle: playing " + path);
  return path;
}

void GameplayScene::Build(eng::Engine& engine) {
  eng::GameObject* cam = engine.CreateObject("Main Camera");
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = eng::Color::Rgb(91, 138, 60);  // the maps' grass, for wider or taller screens
  if (float half = MapHalfHeight(GameplayScene::LevelPath(true)); half > 0)
    camera->orthographicSize = half;
  cam->AddComponent<ConfigCameraSize>();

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
  game->thisGameplayUI->Build(*safe);
  game->thisPowerUpManager->Build(*safe);
  game->thisTowerPropertyUI->Build(*safe);
  game->thisBuyingTowerUI->Build(*safe);
  game->thisPlayerInput->Build(*safe);
}
