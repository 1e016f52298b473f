#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/TheAudioManager.h"
#include "battle/flow/BuyingTowerUI.h"
#include "battle/flow/PlayerInput.h"
#include "battle/flow/TowerPropertyUI.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerPos.h"
#include "data/TheUnitManager.h"
#include "data/TowerData.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {

using SOUND = TheAudioManager::SoundManager::SOUND;
using TOWER = TheEnumManager::TOWER;
using TOWER_LEVEL = TheEnumManager::TOWER_LEVEL;

// The catalog record of a tower kind.
inline const TowerData& Data(TOWER _kind) {
  return *TheUnitManager::GetInstance()->thisTowerManager.Get(_kind)->DATA();
}

// The battle scene with the audio manager, started and waiting for the first wave, driven
// by taps at world points and clicks on the panels' buttons.
class PanelTest : public BattleTest {
 protected:
  static constexpr int kNoSound = -1;

  void AddManagers() override {
    eng::Input::Reset();
    eng::EventSystem::Reset();
    engine_->AddPhaseHook(eng::Engine::Phase::Input, [] {
      eng::Input::NewFrame();
      eng::EventSystem::Process();
    });
    audio_ = engine_->CreateObject("TheAudioManager")->AddComponent<TheAudioManager>();
  }
  void SetUp() override {
    BattleTest::SetUp();
    StartBattle();
    ASSERT_TRUE(level_->thisPlayer);
    level_->thisPlayer->iMONEY(5000);
    level_->gameObject().GetComponentsInChildren(sites_);
    ASSERT_GE(sites_.size(), 2u);
  }
  void TearDown() override {
    eng::Input::Reset();
    eng::EventSystem::Reset();
    BattleTest::TearDown();
  }

  MainCode_Gameplay::PlayerInput& input() { return *game_->thisPlayerInput; }
  MainCode_Gameplay::TowerPropertyUI& towerPanel() { return *game_->thisTowerPropertyUI; }
  MainCode_Gameplay::BuyingTowerUI& buildPanel() { return *game_->thisBuyingTowerUI; }
  int Gold() const { return level_->thisPlayer->iMONEY(); }
  void SetGold(int _gold) { level_->thisPlayer->iMONEY(_gold); }

  void TapWorld(eng::Vec2 _world) {
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cam);
    eng::Input::InjectTap(cam->WorldToScreen({_world.x, _world.y, 0}));
    Frames(2);
  }
  // The sound manager's cursor names the last sound asked for; marking forgets it.
  void MarkSound() { audio_->SOUND.iIndex = kNoSound; }
  int LastSound() const { return audio_->SOUND.iIndex; }

  static std::string Panel(const std::string& _button) { return "Canvas/SafeArea/" + _button; }
  static std::string BuildButton(TOWER _kind) {
    return Panel("BuildPanel/buTower_" + std::string(eng::EnumName(_kind)));
  }
  bool Click(const std::string& _path) { return eng::EventSystem::ClickByPath(_path); }
  MainCode_Gameplay::BuyingTowerUI::BuyingUI& BuildSlot(TOWER _kind) {
    return buildPanel().LIST_BUYING_BUTTON.at(size_t(_kind));
  }
  bool RingShown() const {
    auto ring = game_->thisPlayerInput->thisChoosingCircle.objChoosingCircle;
    return ring && ring->activeSelf();
  }

  // A finished tower of that kind on the site.
  Tower* BuildTower(TowerPos* _site, TOWER _kind) {
    _site->Build(_kind, 0);
    FramesUntil([&] { return _site->TOWER() != nullptr; }, 10);
    Frames(2);  // its first frame sets its level-1 stats
    return _site->TOWER();
  }
  // A finished tower with its panel open, as a tap on it leaves it.
  Tower* OpenTowerPanel(TOWER _kind, TOWER_LEVEL _level = TOWER_LEVEL::level_1) {
    Tower* tower = BuildTower(sites_[0], _kind);
    if (!tower) return nullptr;
    tower->eTOWER_LEVEL(_level);
    TapWorld(tower->POS());
    return towerPanel().ACTIVE_UI() && towerPanel().TOWER() == tower ? tower : nullptr;
  }

  // A patch of grass with nothing touchable on it.
  static constexpr eng::Vec2 kGrass{-6.5f, 3.f};

  TheAudioManager* audio_ = nullptr;
  std::vector<TowerPos*> sites_;
};

}  // namespace battletest
