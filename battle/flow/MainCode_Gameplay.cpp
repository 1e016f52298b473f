/*
 * Controls a running battle: it owns the UI and input members, clones the level in Awake,
 * initialises the members in Start and forwards the frame updates they need. Events from the
 * level, the wallet and the pop-ups arrive on the event bus and become either a status or speed
 * change or a HUD update. GameStatus holds that status and speed, and its setters carry out the
 * consequences, such as the time scale or the result pop-up. Awake must precede Start, because the
 * members and the camera frames read the cloned level.
 */
#include "battle/flow/MainCode_Gameplay.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/GameplayScene.h"
#include "battle/flow/GameplayUI.h"
#include "battle/flow/PlayerInput.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/Vibration.h"
#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "services/TheFirebaseManager.h"
#include "ui/TheUIManager.h"

REDOUBT_REGISTER_COMPONENT(MainCode_Gameplay)

namespace {

using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;
using SPEED = MainCode_Gameplay::GameStatus::SPEED;
using POP_UP = TheUIManager::POP_UP;
using SOUND = TheAudioManager::SoundManager::SOUND;

const ThePlayerData* Profile() {
  const TheDataManager* data = TheDataManager::GetInstance();
  return data ? &data->PLAYER_DATA : nullptr;
}

}  // namespace

// More than an assignment: victory and gameover also stop the music, request the result pop-up,
// vibrate and report to analytics. The previous status is not compared, so each assignment of one
// of these two runs the whole ending.
void MainCode_Gameplay::GameStatus::eGAME_STATUS(GAME_STATUS value) {
  eGameStatus = value;
  // Loading, playing and pausing are only stored.
  if (value != GAME_STATUS::victory && value != GAME_STATUS::gameover) return;
  const bool victory = value == GAME_STATUS::victory;
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) audio->MUSIC.Stop();
  // Real time: the result comes even while the battle stands still.
  if (TheUIManager* ui = TheUIManager::GetInstance())
    ui->Show(victory ? POP_UP::victory : POP_UP::gameover, 2);
  Vibration::Vibrate();
  if (TheFirebaseManager* firebase = TheFirebaseManager::GetInstance()) {
    const ThePlayerData* profile = Profile();
    // This is the index counted from 0, so the first level is reported as "level 0"; a missing
    // profile gives the same number.
    const std::string level = std::to_string(profile ? profile->iCurrentLevel : 0);
    const std::string_view name = eng::EnumName(victory ? TheFirebaseManager::EVENTS::victory
                                                        : TheFirebaseManager::EVENTS::gameover);
    firebase->SetUserProperty(name, "level " + level);
    firebase->SetUserProperty(
        name,
        std::string(eng::EnumName(profile ? profile->eStarMode : TheEnumManager::STAR::white)) +
            " " + level);
  }
}

// Keeps two values: eSpeed is what runs now, eCurrentSpeed is what to return to after a pause.
// Time runs at scale 1, 2 or 0 accordingly.
void MainCode_Gameplay::GameStatus::eSPEED(SPEED value) {
  switch (value) {
    case SPEED::normal:
      eSpeed = eCurrentSpeed = SPEED::normal;
      eng::Time::timeScale(1);
      return;
    case SPEED::faster:
      eSpeed = eCurrentSpeed = SPEED::faster;
      eng::Time::timeScale(2);
      return;
    case SPEED::pause:
      // eCurrentSpeed is left untouched on purpose: a battle paused at faster still has faster
      // there, and HandleOnHidePopup brings back scale 2.
      eSpeed = SPEED::pause;
      eng::Time::timeScale(0);
      return;
  }
  // Reached only by a value outside the three enumerators, which is stored without touching the
  // time scale.
  eSpeed = value;
}

MainCode_Gameplay::MainCode_Gameplay()
    : thisGameplayUI(std::make_unique<GameplayUI>()),
      thisPlayerInput(std::make_unique<PlayerInput>()),
      thisPowerUpManager(std::make_unique<PowerUpManager>()),
      thisTowerPropertyUI(std::make_unique<TowerPropertyUI>()),
      thisBuyingTowerUI(std::make_unique<BuyingTowerUI>()) {}

// Defined here and not in the header, because the unique_ptr members can only delete types that
// are complete, and the header merely declares them.
MainCode_Gameplay::~MainCode_Gameplay() = default;

// The build panel is refreshed from the repeating timer set up in Start, not on each frame.
void MainCode_Gameplay::UpdateRepeat() {
  thisBuyingTowerUI->UpdateUI();
}

TowerPos* MainCode_Gameplay::ChosenSite() const {
  return thisPlayerInput->CURRENT_TOWER_POS.get();
}

void MainCode_Gameplay::HideChoosingCircle() {
  thisPlayerInput->HideChoosingCircle();
}

void MainCode_Gameplay::HandleOnShowPopup() {
  TheUIManager* ui = TheUIManager::GetInstance();
  // The victory pop-up is shown over a running battle; every other one freezes it.
  if (!ui || !ui->IsShowing(POP_UP::victory)) thisGameStatus.eSPEED(SPEED::pause);
  // Set for the victory pop-up too, so the status can read pausing while time still runs.
  thisGameStatus.eGAME_STATUS(GAME_STATUS::pausing);
}

void MainCode_Gameplay::HandleOnHidePopup() {
  // With pop-ups stacked, closing one must not restart the battle under another that is still
  // showing.
  if (TheUIManager* ui = TheUIManager::GetInstance(); ui && ui->IS_SHOWING) return;
  thisGameStatus.eSPEED(thisGameStatus.eCurrentSpeed);
  // If no controller is registered any more, the status stays as it was.
  if (GetInstance()) thisGameStatus.eGAME_STATUS(GAME_STATUS::playing);
}

// A copy about to go (a second controller) leaves the battle to the registered one.
void MainCode_Gameplay::HandleOnVictory() {
  if (GetInstance() == this) thisGameStatus.eGAME_STATUS(GAME_STATUS::victory);
}

void MainCode_Gameplay::HandleOnGameover() {
  // Unlike a victory, a defeat also needs a level to be present.
  if (GetInstance() == this && TheLevel::GetInstance())
    thisGameStatus.eGAME_STATUS(GAME_STATUS::gameover);
}

void MainCode_Gameplay::HandleOnHeartLost() {
  if (GetInstance() == this) thisGameplayUI->ShowBloodIma();
}

void MainCode_Gameplay::HandleOnHeartChanged(int _hearts) {
  if (GetInstance() == this) thisGameplayUI->SetHeartText(_hearts);
}

void MainCode_Gameplay::HandleOnMoneyChanged(int _money) {
  if (GetInstance() == this) thisGameplayUI->SetCoinText(_money);
}

void MainCode_Gameplay::Awake() {
  MySingleton::Awake();
  // A duplicate stops here, before it could restart the music or clone a second level into the
  // scene.
  if (IsDuplicate()) return;
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) {
    audio->MUSIC.Play();
    audio->MUSIC.SetVolume(0.3f);
  }
  eng::Time::targetFrameRate(60);
  const std::string path = GameplayScene::LevelPath();
  if (!eng::Resources::Instantiate(path))
    eng::Log::Error("the level template " + path + " did not load");
}

// Runs after Awake has cloned the level, which GameplayUI's Init reads for its first numbers.
void MainCode_Gameplay::Start() {
  thisGameStatus.Init();
  thisGameplayUI->Init();
  thisPlayerInput->Init();
  thisPowerUpManager->Init();
  thisTowerPropertyUI->Init();
  thisBuyingTowerUI->Init();

  const TheLevel* level = TheLevel::GetInstance();
  const eng::Vec2 size = level ? level->vBgSize() : eng::Vec2{};
  eng::Log::Info("size bg: (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ")");
  // Half the width, drawn in by one percent: a background 19.2 wide puts the frames at -9.504 and
  // 9.504. Without a level both stand at the centre.
  const float x = size.x * 0.5f * 0.99f;
  if (tranLeftCameraFrame.object) tranLeftCameraFrame.object->transform.position({-x, 0, 0});
  if (tranRightCameraFrame.object) tranRightCameraFrame.object->transform.position({x, 0, 0});

  InvokeRepeating("UpdateRepeat", 0.1f, 1, [this] { UpdateRepeat(); });

  thisGameStatus.eGAME_STATUS(GAME_STATUS::playing);
  // The time scale belongs to the engine and not to this object, so it is set here whatever value
  // was in force before.
  thisGameStatus.eSPEED(SPEED::normal);
  const ThePlayerData* profile = Profile();
  // Only the first level, index 0, brings up the tutorial.
  if (profile && profile->iCurrentLevel == 0) {
    TheAudioManager::SoundManager::Play(SOUND::ui_click, 1.5f);
    if (TheUIManager* ui = TheUIManager::GetInstance()) ui->Show(POP_UP::tutorial, 1.5f);
  }
  thisGameStatus.eSPEED(SPEED::normal);
}

// The HUD and the build panel are absent here: the HUD changes on events, the build panel on the
// timer.
void MainCode_Gameplay::Update() {
  thisPlayerInput->Update();
  thisPowerUpManager->Update();
  thisTowerPropertyUI->Update();
}

// Each subscription has its counterpart in OnDisable; a handler added here must be removed there,
// or the bus would keep calling an object that is gone.
void MainCode_Gameplay::OnEnable() {
  TheEventManager::OnShowPopup.Subscribe(this, &MainCode_Gameplay::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Subscribe(this, &MainCode_Gameplay::HandleOnHidePopup);
  TheEventManager::OnVictory.Subscribe(this, &MainCode_Gameplay::HandleOnVictory);
  TheEventManager::OnGameover.Subscribe(this, &MainCode_Gameplay::HandleOnGameover);
  TheEventManager::OnHeartLost.Subscribe(this, &MainCode_Gameplay::HandleOnHeartLost);
  TheEventManager::OnHeartChanged.Subscribe(this, &MainCode_Gameplay::HandleOnHeartChanged);
  TheEventManager::OnMoneyChanged.Subscribe(this, &MainCode_Gameplay::HandleOnMoneyChanged);
  thisPowerUpManager->OnEnable();
  thisTowerPropertyUI->OnEnable();
}

void MainCode_Gameplay::OnDisable() {
  TheEventManager::OnShowPopup.Unsubscribe(this, &MainCode_Gameplay::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Unsubscribe(this, &MainCode_Gameplay::HandleOnHidePopup);
  TheEventManager::OnVictory.Unsubscribe(this, &MainCode_Gameplay::HandleOnVictory);
  TheEventManager::OnGameover.Unsubscribe(this, &MainCode_Gameplay::HandleOnGameover);
  TheEventManager::OnHeartLost.Unsubscribe(this, &MainCode_Gameplay::HandleOnHeartLost);
  TheEventManager::OnHeartChanged.Unsubscribe(this, &MainCode_Gameplay::HandleOnHeartChanged);
  TheEventManager::OnMoneyChanged.Unsubscribe(this, &MainCode_Gameplay::HandleOnMoneyChanged);
  // The HUD has no matching call in OnEnable, since it subscribes in its Init.
  thisGameplayUI->OnDisable();
  thisPowerUpManager->OnDisable();
  thisTowerPropertyUI->OnDisable();
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) {
    audio->SOUND.Stop();
    // Turns the music on again at full volume, undoing the 0.3 set in Awake and the stop made by a
    // victory or defeat.
    audio->MUSIC.Play();
    audio->MUSIC.SetVolume(1);
  }
}
