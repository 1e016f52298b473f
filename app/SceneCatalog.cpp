#include "app/SceneCatalog.h"

#include "app/PersistentManagers.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace {

eng::GameObject* UiObject(eng::Engine& e, const char* name, eng::GameObject* parent) {
  eng::GameObject* g = e.CreateObject(name, parent);
  g->AddComponent<eng::RectTransform>();
  return g;
}

void BuildMainMenu(eng::Engine& e) {
  PersistentManagers::Create(e);
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->AddComponent<eng::Camera>()->backgroundColor = eng::Color::Rgb(38, 52, 40);

  eng::GameObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<eng::RectTransform>()->Stretch();
  canvas->AddComponent<eng::Canvas>();

  eng::GameObject* title = UiObject(e, "txtTitle", canvas);
  auto* rt = title->GetComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.62f};
  rt->sizeDelta = {1400, 220};
  auto* text = title->AddComponent<eng::UIText>();
  text->text = "REDOUBT";
  text->fontSize = 180;
  text->color = eng::Color::Rgb(240, 214, 140);
}

}  // namespace

void SceneCatalog::RegisterAll(eng::Engine& engine) {
  engine.scenes().Register("MainMenu", {[&engine] { BuildMainMenu(engine); }, {}});
}
