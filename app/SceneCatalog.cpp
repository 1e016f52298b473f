#include "app/SceneCatalog.h"

#include "app/PersistentManagers.h"
#include "battle/flow/GameplayScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MainCode_Complete.h"
#include "screens/MainCode_DailyGift.h"
#include "screens/MainCode_Mission.h"
#include "screens/MainCode_Units.h"
#include "screens/MainCode_Upgrade.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

using SCENE = TheUIManager::SCENE;
using POP_UP = TheUIManager::POP_UP;

struct SceneLook {
  const char* title;
  const char* caption;  // on the buttons that open the scene
  eng::Color background;
};

SceneLook Look(SCENE s) {
  switch (s) {
    case SCENE::MainMenu:
      return {"REDOUBT", "MAIN MENU", eng::Color::Rgb(38, 52, 40)};
    case SCENE::Complete:
      return {"CAMPAIGN COMPLETE", "COMPLETE", eng::Color::Rgb(60, 52, 30)};
    case SCENE::DailyGift:
      return {"DAILY GIFT", "DAILY GIFT", eng::Color::Rgb(44, 40, 58)};
    case SCENE::Gameplay:
      return {"BATTLE", "BATTLE", eng::Color::Rgb(70, 88, 52)};
    case SCENE::LevelSelection:
      return {"LEVEL SELECTION", "LEVELS", eng::Color::Rgb(46, 64, 50)};
    case SCENE::Units:
      return {"UNITS", "UNITS", eng::Color::Rgb(48, 54, 62)};
    case SCENE::Upgrade:
      return {"UPGRADES", "UPGRADES", eng::Color::Rgb(56, 48, 44)};
    case SCENE::Mission:
      return {"MISSIONS", "MISSIONS", eng::Color::Rgb(42, 56, 60)};
  }
  return {"", "", eng::Color::Black()};
}

// The screens of these scenes are built by their own controllers; until a scene has one
// it shows its title and a bar of buttons that reach every other scene and two pop-ups.
void BuildPlaceholder(eng::Engine& e, SCENE scene) {
  const SceneLook look = Look(scene);
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = look.background;
  cam->AddComponent<ConfigCameraSize>();

  eng::GameObject* canvas = UiLayout::Object("Canvas", nullptr, UiLayout::Fill());
  canvas->AddComponent<eng::Canvas>();
  UiLayout::Object("imaBackground", canvas, UiLayout::Fill())->AddComponent<eng::UIImage>()->color =
      look.background;
  eng::GameObject* safe = UiLayout::Object("SafeArea", canvas, UiLayout::Fill());
  safe->AddComponent<SafeAreaFitter>();

  if (scene == SCENE::MainMenu)
    UiLayout::Image("imaLogo", safe, UiLayout::At({0.5f, 0.5f}, {0, 250}, {560, 280}),
                    {"ui/logo.svg"});
  UiLayout::Text("txtTitle", safe,
                 UiLayout::At({0.5f, scene == SCENE::MainMenu ? 0.5f : 0.62f}, {}, {1600, 220}),
                 look.title, scene == SCENE::MainMenu ? 180 : 120, UiLayout::kTitle);

  auto open = [](SCENE target) {
    return [target] {
      if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SCENE_MANAGER.OpenScene(target);
    };
  };
  auto show = [](POP_UP popup) {
    return [popup] {
      if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(popup);
    };
  };

  // One caption size for the whole bar, so the buttons read as a set.
  constexpr float width = 250, height = 96, gap = 14, caption = 30, icon = 112;
  const bool home = scene == SCENE::MainMenu;
  const int others = eng::EnumCount<SCENE>() - (home ? 1 : 2);
  float x = -(others * width + (others - 1) * gap) / 2 + width / 2;
  for (int i = 0; i < eng::EnumCount<SCENE>(); ++i) {
    const auto target = SCENE(i);
    if (target == scene || (target == SCENE::MainMenu && !home)) continue;
    const std::string name(eng::EnumName(target));
    eng::UIButton* button = UiLayout::Button(
        "bu" + name, safe, UiLayout::At({0.5f, 0}, {x, 90}, {width, height}), Look(target).caption);
    button->gameObject().Find("txtLabel")->GetComponent<eng::UIText>()->fontSize = caption;
    button->onClick.Add(open(target));
    x += width + gap;
  }
  if (!home)
    UiLayout::IconButton("buMainMenu", safe,
                         UiLayout::At({0, 1}, {40 + icon / 2, -80}, {icon, icon}), {"ui/back.svg"})
        ->onClick.Add(open(SCENE::MainMenu));
  UiLayout::IconButton("buShop", safe, UiLayout::At({1, 1}, {-40 - icon / 2, -80}, {icon, icon}),
                       {"ui/shop.svg"})
      ->onClick.Add(show(POP_UP::shop));
  UiLayout::IconButton("buSetting", safe,
                       UiLayout::At({1, 1}, {-60 - icon * 1.5f, -80}, {icon, icon}),
                       {scene == SCENE::Gameplay ? "ui/pause.svg" : "ui/settings.svg"})
      ->onClick.Add(show(scene == SCENE::Gameplay ? POP_UP::pause : POP_UP::setting));
  if (scene == SCENE::LevelSelection)
    UiLayout::Button("buFreeGifts", safe, UiLayout::At({0, 1}, {220 + icon, -80}, {320, height}),
                     "FREE GIFTS", {"ui/video.svg"})
        ->onClick.Add(show(POP_UP::video_rewarded));
}

}  // namespace

void SceneCatalog::RegisterAll(eng::Engine& engine) {
  for (int i = 0; i < eng::EnumCount<SCENE>(); ++i) {
    const auto scene = SCENE(i);
    engine.scenes().Register(std::string(eng::EnumName(scene)),
                             {[&engine, scene] {
                                if (scene == SCENE::MainMenu) PersistentManagers::Create(engine);
                                switch (scene) {
                                  case SCENE::Gameplay:
                                    GameplayScene::Build(engine);
                                    break;
                                  case SCENE::Units:
                                    MainCode_Units::Build(engine);
                                    break;
                                  case SCENE::Upgrade:
                                    MainCode_Upgrade::Build(engine);
                                    break;
                                  case SCENE::DailyGift:
                                    MainCode_DailyGift::Build(engine);
                                    break;
                                  case SCENE::Mission:
                                    MainCode_Mission::Build(engine);
                                    break;
                                  case SCENE::Complete:
                                    MainCode_Complete::Build(engine);
                                    break;
                                  default:
                                    BuildPlaceholder(engine, scene);
                                }
                              },
                              {}});
  }
}
