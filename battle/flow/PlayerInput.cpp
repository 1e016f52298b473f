/*
 * Turns a tap on the battle map into a selection or an action. Update lets a new tap through only
 * while a game is playing and the pointer is off the UI, converts it to a world point and asks
 * physics for the collider there. ProcessingInput then branches on the strObjectID of the
 * TheObject found beside that collider, so a map object reacts only if it has that component and
 * one of the four ids handled. The selection ring is refreshed every frame, tap or not.
 */
#include "battle/flow/PlayerInput.h"

#include <string>

#include "audio/TheAudioManager.h"
#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/PowerUpManager.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/level/TheLevel.h"
#include "battle/towers/TheObject.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerPos.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace {

using SOUND = TheAudioManager::SoundManager::SOUND;
using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;

}  // namespace

// Hiding also forgets the target. Showing leaves it alone, which lets Follow set the target first
// and then call this.
void MainCode_Gameplay::PlayerInput::ChoosingCircle::Active(bool _ac) {
  if (objChoosingCircle) objChoosingCircle->SetActive(_ac);
  if (!_ac) tranTarget.reset();
}

void MainCode_Gameplay::PlayerInput::ChoosingCircle::Follow(eng::GameObject* _target) {
  tranTarget = _target;
  Active(true);
  // Places the ring at once; otherwise it could be drawn at its previous spot until the next
  // frame's Update.
  Update();
}

void MainCode_Gameplay::PlayerInput::ChoosingCircle::Update() {
  if (!objChoosingCircle || !objChoosingCircle->activeSelf()) return;
  eng::GameObject* target = tranTarget.get();
  // A sold or destroyed tower takes its ring with it.
  if (!target || target->isDestroyed()) {
    Active(false);
    return;
  }
  const eng::Vec3 p = target->transform.position();
  eng::Transform& ring = objChoosingCircle->transform;
  // Only x and y come from the target; the ring keeps its own depth.
  ring.position({p.x, p.y, ring.position().z});
}

void MainCode_Gameplay::PlayerInput::Build(eng::GameObject& _safeArea) {
  eng::Engine& engine = _safeArea.engine();
  // Behind the map's own colliders, so anything on the map wins a tap.
  eng::GameObject* bg = engine.CreateObject("MapBackground");
  bg->transform.position({0, 0, 1});
  // 2 * 500 = 1000 units a side, so the collider reaches from -500 to 500 around the origin.
  bg->AddComponent<eng::BoxCollider2D>()->size = {2 * kBackgroundHalfSize, 2 * kBackgroundHalfSize};
  bg->AddComponent<TheObject>()->strObjectID = "bg";

  eng::GameObject* ring = engine.CreateObject("ChoosingCircle");
  auto* sprite = ring->AddComponent<eng::SpriteRenderer>();
  sprite->sprite = {"ui/choosing_ring.svg"};
  sprite->size = {kRingSize, kRingSize};
  sprite->sortingLayer = 2;
  sprite->sortingOrder = 10;
  ring->SetActive(false);
  thisChoosingCircle.objChoosingCircle = ring;
}

void MainCode_Gameplay::PlayerInput::Init() {
  HideChoosingCircle();
}

void MainCode_Gameplay::PlayerInput::Update() {
  const MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  // A tap on the HUD, a panel or a pop-up belongs to the UI alone, never to the map under it.
  if (eng::Input::pointerDown() && game &&
      game->thisGameStatus.eGAME_STATUS() == GAME_STATUS::playing &&
      !eng::EventSystem::PointerOverUI()) {
    if (eng::Camera* cam = eng::Camera::main()) {
      const eng::Vec2 world = cam->ScreenToWorld(eng::Input::pointerPosition());
      // Stored before the tap is processed, because the background branch hands this point to a
      // waiting power-up.
      vInputMouse = {world.x, world.y};
      _raycast = eng::Physics2D::OverlapPoint(vInputMouse);
      if (eng::Collider2D* hit = _raycast.get())
        if (TheObject* obj = hit->gameObject().GetComponent<TheObject>()) {
          eng::Log::Info("touched " + obj->strObjectID);
          ProcessingInput(obj);
        }
    }
  }
  thisChoosingCircle.Update();
}

void MainCode_Gameplay::PlayerInput::ProcessingInput(TheObject* _obj) {
  MainCode_Gameplay* game = MainCode_Gameplay::GetInstance();
  if (!_obj || !game || _obj->strObjectID.empty()) return;
  const std::string& id = _obj->strObjectID;
  // Both panels are dereferenced whatever the id is, so they have to exist before the first tap is
  // processed.
  TowerPropertyUI& panel = *game->thisTowerPropertyUI;
  BuyingTowerUI& buying = *game->thisBuyingTowerUI;
  if (id == "bg") {
    panel.ACTIVE_UI(false);
    buying.BUYING_UI(false);
    HideChoosingCircle();
    PowerUpManager& powers = *game->thisPowerUpManager;
    // A waiting power-up is used at the tapped point. If CURRENT has no button in the list, the
    // tap only closes the panels and hides the ring.
    if (powers.WAITTING_FOR_PLAYER_INPUT())
      if (PowerUpManager::PowerUpButton* button = powers.Get(powers.CURRENT))
        button->Active(vInputMouse);
  } else if (id == "road_button") {
    TheLevel* level = TheLevel::GetInstance();
    if (TheLevel::Wave* wave = level ? level->thisWaveManager.CURRENT_WAVE() : nullptr)
      wave->Load();
    TheAudioManager::SoundManager::Play(SOUND::sfxCallWave);
  } else if (id == "tower") {
    Tower* tower = _obj->gameObject().GetComponent<Tower>();
    if (!tower) return;
    CURRENT_TOWER = tower;
    buying.BUYING_UI(false);  // first, so the tower panel need not keep clear of it
    panel.TOWER(tower);
    panel.ACTIVE_UI(true);
    panel.isINFO_ONLY(false);
    tower->ShowRange(tower->eTOWER_LEVEL(), false);
    thisChoosingCircle.Follow(&tower->gameObject());
    TheAudioManager::SoundManager::Play(SOUND::sfxTouchTower);
  } else if (id == "tower_pos") {
    TowerPos* site = _obj->gameObject().GetComponent<TowerPos>();
    if (!site) return;
    CURRENT_TOWER_POS = site;
    // The site is already recorded in CURRENT_TOWER_POS at this point, but while isBuilding is set
    // the panels and the ring stay as they are.
    if (site->isBuilding) return;
    panel.ACTIVE_UI(false);  // first, so the build panel need not keep clear of it
    buying.BUYING_UI(true);
    // The ring follows thisTran when the site has one, and the site's own object otherwise.
    thisChoosingCircle.Follow(site->thisTran ? &site->thisTran->gameObject() : &site->gameObject());
    TheAudioManager::SoundManager::Play(SOUND::sfxTouchTowerPos);
  }
}

void MainCode_Gameplay::PlayerInput::HideChoosingCircle() {
  thisChoosingCircle.Active(false);
}
