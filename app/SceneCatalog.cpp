#include "app/SceneCatalog.h"

#include "app/PersistentManagers.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/ConfigCameraSize.h"
#include "ui/SafeAreaFitter.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

namespace {

using SCENE = TheUIManager::SCENE;
using POP_UP = TheUIManager::POP_UP;

struct SceneLook {
  const char* title;
  eng::Color background;
};

SceneLook Look(SCENE s) {
  switch (s) {
    case SCENE::MainMenu:
      return {"REDOUBT", eng::Color::Rgb(38, 52, 40)};
    case SCENE::Complete:
      return {"CAMPAIGN COMPLETE", eng::Color::Rgb(60, 52, 30)};
    case SCENE::DailyGift:
      return {"DAILY GIFT", eng::Color::Rgb(44, 40, 58)};
    case SCENE::Gameplay:
      return {"BATTLE", eng::Color::Rgb(70, 88, 52)};
    case SCENE::LevelSelection:
      return {"LEVEL SELECTION", eng::Color::Rgb(46, 64, 50)};
    case SCENE::Units:
      return {"UNITS", eng::Color::Rgb(48, 54, 62)};
    case SCENE::Upgrade:
      return {"UPGRADES", eng::Color::Rgb(56, 48, 44)};
    case SCENE::Mission:
      return {"MISSIONS", eng::Color::Rgb(42, 56, 60)};
  }
  return {"", eng::Color::Black()};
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

  UiLayout::Text("txtTitle", safe, UiLayout::At({0.5f, 0.62f}, {}, {1600, 220}), look.title,
                 scene == SCENE::MainMenu ? 180 : 120, UiLayout::kTitle);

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

  constexpr float width = 250, height = 96, gap = 14;
  const int others = eng::EnumCount<SCENE>() - 1;
  float x = -(others * width + (others - 1) * gap) / 2 + width / 2;
  for (int i = 0; i < eng::EnumCount<SCENE>(); ++i) {
    const auto target = SCENE(i);
    if (target == scene) continue;
    const std::string name(eng::EnumName(target));
    UiLayout::Button("bu" + name, safe, UiLayout::At({0.5f, 0}, {x, 90}, {width, height}), name)
        ->onClick.Add(open(target));
    x += width + gap;
  }
  UiLayout::Button("buShop", safe, UiLayout::At({1, 1}, {-170, -80}, {280, height}), "SHOP")
      ->onClick.Add(show(POP_UP::shop));
  UiLayout::Button("buSetting", safe, UiLayout::At({1, 1}, {-470, -80}, {280, height}), "SETTINGS")
      ->onClick.Add(show(scene == SCENE::Gameplay ? POP_UP::pause : POP_UP::setting));
  if (scene == SCENE::LevelSelection)
    UiLayout::Button("buFreeGifts", safe, UiLayout::At({0, 1}, {200, -80}, {320, height}),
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
                                BuildPlaceholder(engine, scene);
                              },
                              {}});
  }
}
