#include "app/PersistentManagers.h"

#include "audio/TheAudioManager.h"
#include "battle/flow/Gameover.h"
#include "battle/flow/Pause.h"
#include "battle/flow/Tutorial.h"
#include "battle/flow/Victory.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "screens/AboutUs.h"
#include "screens/Note.h"
#include "screens/RateUs.h"
#include "screens/Setting.h"
#include "screens/Shop.h"
#include "screens/ShowGift.h"
#include "screens/VideoRewared.h"
#include "services/TheAdsManager.h"
#include "services/TheFirebaseManager.h"
#include "services/TheGooglePlayServices.h"
#include "ui/Popup.h"
#include "ui/TheTool.h"
#include "ui/TheUIManager.h"

void PersistentManagers::Create(eng::Engine& engine) {
  // Each manager gets its own root object, named after it, kept across scene loads by
  // its own creation hook. No creation hook here depends on another manager.
  engine.CreateObject("TheDataManager")->AddComponent<TheDataManager>();
  // The catalog registry comes with its authored records (towers, enemies, effects).
  if (!eng::Resources::Instantiate("catalog/Catalog")) {
    eng::Log::Error("the catalog template did not load: the game runs without its catalog");
    engine.CreateObject("TheUnitManager")->AddComponent<TheUnitManager>();
  }

  // Pop-ups whose contents come from the screens register their builders here, before
  // the UI manager builds the global canvas:
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::video_rewarded, &VideoRewared::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::shop, &Shop::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::note, &Note::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::show_gift, &ShowGift::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::setting, &Setting::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::about_us, &AboutUs::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::rate_us, &RateUs::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::pause, &Pause::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::gameover, &Gameover::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::victory, &Victory::Build);
  TheUIManager::SetPopupBuilder(TheUIManager::POP_UP::tutorial, &Tutorial::Build);
  engine.CreateObject("TheUIManager")->AddComponent<TheUIManager>();

  // After the UI manager, so it hears the pop-up events first.
  engine.CreateObject("TheAudioManager")->AddComponent<TheAudioManager>();
  Popup::PlayBackSound = [] {
    TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_back);
  };
  engine.CreateObject("TheAdsManager")->AddComponent<TheAdsManager>();
  engine.CreateObject("TheFirebaseManager")->AddComponent<TheFirebaseManager>();
  engine.CreateObject("TheGooglePlayServices")->AddComponent<TheGooglePlayServices>();

  engine.CreateObject("TheTool")->AddComponent<TheTool>();
}
