/*
 * Runs the defeat pop-up: Build makes the frame, the message and three buttons, Start wires those
 * buttons to SetButton, and SetButton turns a tap into a scene change or a further pop-up.
 * OnEnable plays the defeat sound and logs the lost level together with its star mode. The UI, ads
 * and analytics managers are looked up at each use, and the step of a missing one is skipped.
 */
#include "battle/flow/Gameover.h"

#include "audio/TheAudioManager.h"
#include "battle/level/TheLevel.h"
#include "data/TheDataManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "services/TheAdsManager.h"
#include "services/TheFirebaseManager.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;

void OpenScene(TheUIManager::SCENE _scene) {
  if (TheUIManager* ui = TheUIManager::GetInstance()) ui->SCENE_MANAGER.OpenScene(_scene);
}

void ShowFullAds() {
  if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAds();
}

}  // namespace

void Gameover::OnEnable() {
  TheAudioManager::SoundManager::Play(SOUND::uiGameover);
  TheDataManager* data = TheDataManager::GetInstance();
  if (auto* analytics = TheFirebaseManager::GetInstance(); analytics && data)
    analytics->LogGameover(data->PLAYER_DATA.eStarMode, data->PLAYER_DATA.iCurrentLevel);
}

void Gameover::Start() {
  Popup::Start();
  // Needs the references that Build fills; an empty one is passed over. Each handler carries its
  // own button, which SetButton compares with the stored references.
  for (eng::UIButton* b : {buReplay.get(), buLevelSelection.get(), buShop.get()})
    if (b) b->onClick.Add([this, b] { SetButton(b); });
}

void Gameover::SetButton(eng::UIButton* _bu) {
  if (!_bu) return;
  // Replay destroys the standing level before the battle scene opens, because that scene's
  // controller clones one of its own in Awake.
  if (_bu == buReplay.get()) {
    // The battle scene clones the same level template again.
    if (TheLevel* level = TheLevel::GetInstance())
      level->gameObject().engine().Destroy(&level->gameObject());
    OpenScene(TheUIManager::SCENE::Gameplay);
    ShowFullAds();
  } else if (_bu == buLevelSelection.get()) {
    OpenScene(TheUIManager::SCENE::LevelSelection);
    ShowFullAds();
  } else if (_bu == buShop.get()) {
    // The shop is a pop-up and not a scene, so this branch leaves the scene alone and asks for no
    // ad.
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(TheUIManager::POP_UP::shop);
  } else {
    // Leaving here skips the click below, which sounds for the three known buttons alone.
    return;
  }
  TheAudioManager::SoundManager::Play(SOUND::ui_click);
}

Popup* Gameover::Build(eng::GameObject& root) {
  auto [popup, frame] = PopupFrame::Create<Gameover>(root, TheUIManager::POP_UP::gameover, "DEFEAT",
                                                     {1100, 680}, false);
  eng::GameObject* content = frame.content;
  UiLayout::Image("imaHeart", content, UiLayout::At({0.5f, 1}, {0, -130}, {170, 170}),
                  {"ui/icon_heart.svg"})
      ->color = eng::Color::Rgb(90, 90, 90);
  UiLayout::Text("txtMessage", content, UiLayout::At({0.5f, 0.5f}, {0, -10}, {900, 70}),
                 "The enemy broke through. Try again?", 40, UiLayout::kText, false);
  // Buttons 300 wide with centres 330 apart leave gaps of 30; the row runs from -480 to 480.
  popup->buReplay =
      UiLayout::Button("buReplay", content, UiLayout::At({0.5f, 0}, {-330, 90}, {300, 120}),
                       "REPLAY", {"ui/play.svg"});
  popup->buLevelSelection =
      UiLayout::Button("buLevelSelection", content, UiLayout::At({0.5f, 0}, {0, 90}, {300, 120}),
                       "LEVELS", {"ui/back.svg"}, UiLayout::kPanel);
  popup->buShop =
      UiLayout::Button("buShop", content, UiLayout::At({0.5f, 0}, {330, 90}, {300, 120}), "SHOP",
                       {"ui/shop.svg"}, eng::Color::Rgb(214, 128, 40));
  return popup;
}
