/*
 * Builds the pause menu and acts on its two buttons. Build creates the popup and stores both
 * button references, which have to be set before Start runs, because Start connects only the ones
 * that exist. Both clicks go to SetButton, which compares pointers to choose between leaving for
 * level selection and opening the settings.
 */
#include "battle/flow/Pause.h"

#include "audio/TheAudioManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "services/TheAdsManager.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

void Pause::Start() {
  Popup::Start();
  for (eng::UIButton* b : {buLevelSelection.get(), buSetting.get()})
    if (b) b->onClick.Add([this, b] { SetButton(b); });
}

void Pause::SetButton(eng::UIButton* _bu) {
  if (!_bu) return;
  TheUIManager* ui = TheUIManager::GetInstance();
  if (_bu == buLevelSelection.get()) {
    if (ui) ui->SCENE_MANAGER.OpenScene(TheUIManager::SCENE::LevelSelection);
    if (TheAdsManager* ads = TheAdsManager::Instance.get()) ads->ShowFullAds();
  } else if (_bu == buSetting.get()) {
    // Over the pause menu, which stays open and keeps the battle paused.
    if (ui) ui->Show(TheUIManager::POP_UP::setting);
  } else {
    // An unknown button leaves here, so the click sound plays only for the two handled above.
    return;
  }
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

Popup* Pause::Build(eng::GameObject& root) {
  auto [popup, frame] =
      PopupFrame::Create<Pause>(root, TheUIManager::POP_UP::pause, "PAUSED", {900, 640});
  eng::GameObject* content = frame.content;
  // The two buttons sit 180 units apart and are 130 high, which leaves 50 between them.
  popup->buLevelSelection =
      UiLayout::Button("buLevelSelection", content, UiLayout::At({0.5f, 0.5f}, {0, 90}, {520, 130}),
                       "LEVELS", {"ui/back.svg"});
  popup->buSetting =
      UiLayout::Button("buSetting", content, UiLayout::At({0.5f, 0.5f}, {0, -90}, {520, 130}),
                       "SETTINGS", {"ui/settings.svg"}, UiLayout::kPanel);
  return popup;
}
