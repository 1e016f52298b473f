/*
 * Builds the common frame of a screen on top of MenuKit's scene frame, and hands button tinting,
 * number text and the way to the level selection on to shared code. Build returns plain pointers
 * to the parts it made and adds no click handler to the back button itself.
 */
#include "screens/ScreenScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/StdCompat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "screens/ButtonLook.h"
#include "screens/MenuKit.h"
#include "ui/TheUIManager.h"
#include "ui/UiLayout.h"

ScreenScene::Parts ScreenScene::Build(eng::Engine& engine, const std::string& title,
                                      eng::Color background) {
  const MenuKit::Frame frame = MenuKit::SceneFrame(background, {});
  Parts parts;
  parts.canvas = frame.canvas;
  parts.safe = frame.safe;
  parts.txtTitle =
      UiLayout::Text("txtTitle", parts.safe, UiLayout::At({0.5f, 1}, {0, -70}, {1000, 110}), title,
                     80, UiLayout::kTitle);
  constexpr float icon = 112;
  // The centre lies at 40 + 112 / 2 = 96, which leaves 40 units between the icon and the left
  // edge.
  parts.buBack = MenuKit::IconButton("buBack", parts.safe,
                                     UiLayout::At({0, 1}, {40 + icon / 2, -70}, {icon, icon}),
                                     {"ui/back.svg"});
  return parts;
}

UiLayout::Place ScreenScene::Column(float x, float width, float top, float bottom) {
  // The anchors span the full height, so the negative height is an inset. Top 160 and bottom 40
  // give a height of -200 and a centre of (40 - 160) / 2 = -60, which leaves exactly 160 above and
  // 40 below.
  return {.anchorMin = {0.5f, 0},
          .anchorMax = {0.5f, 1},
          .position = {x, (bottom - top) / 2},
          .size = {width, -(top + bottom)}};
}

void ScreenScene::Tint(eng::UIButton& button, bool lit) {
  MenuKit::Tint(&button, lit);
}

bool ScreenScene::Lit(const eng::UIButton* button) {
  // A null button counts as not lit. The const is cast away for the call to Of; here the look is
  // just read.
  return button && !ButtonLook::Of(const_cast<eng::UIButton&>(*button)).dimmed;
}

void ScreenScene::OpenLevelSelection() {
  if (TheUIManager* ui = TheUIManager::GetInstance())
    ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::LevelSelection);
}

std::string ScreenScene::Number(float value) {
  return eng::ShownFloatText(value);
}
