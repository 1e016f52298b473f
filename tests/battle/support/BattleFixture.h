#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleTypes.h"
#include "battle/flow/GameplayScene.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/level/Road.h"
#include "battle/level/RoadButton.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/ThePoolManager.h"
#include "data/CatalogTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "ui/TheUIManager.h"

namespace battletest {

using GAME_STATUS = MainCode_Gameplay::GameStatus::GAME_STATUS;
using SPEED = MainCode_Gameplay::GameStatus::SPEED;
using POP_UP = TheUIManager::POP_UP;

// The real battle scene on the shipped content (Levels/Level_1, no profile, so no
// tutorial), with the UI manager and the catalog a run would have, stepped frame by frame.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::SetSize(screenWidth_, screenHeight_);
    eng::EngineComponents::Register();
    CatalogTypes::Register();
    BattleTypes::Register();
    eng::Resources::Clear();
    engine_ = std::make_unique<eng::Engine>();
    eng::Time::timeScale(1);
    ui_ = engine_->CreateObject("TheUIManager")->AddComponent<TheUIManager>();
    ASSERT_TRUE(eng::Resources::Instantiate("catalog/Catalog"));
    AddManagers();
    engine_->BeginBatch();
    GameplayScene::Build(*engine_);
    engine_->EndBatch();
    level_ = TheLevel::GetInstance();
    game_ = MainCode_Gameplay::GetInstance();
    ASSERT_TRUE(level_);
    ASSERT_TRUE(game_);
  }
  void TearDown() override {
    engine_.reset();
    eng::Resources::Clear();
    eng::Screen::SetSize(1920, 1080);
  }

  // More of the run's managers, made before the battle scene.
  virtual void AddManagers() {}

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  // Frames until the condition holds; false after the limit.
  template <class F>
  bool FramesUntil(F condition, int limit = 3600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      engine_->Step();
    }
    return condition();
  }
  // The first frame and the wave schedule built half a second later.
  void StartBattle() {
    ASSERT_TRUE(FramesUntil([&] { return !level_->thisWaveManager.LIST_WAVE.empty(); }, 60));
  }
  TheLevel::WaveManager& waves() { return level_->thisWaveManager; }
  Road* road() { return level_->thisRoadManager.LIST_ROAD.at(0); }
  ThePoolManager::ObjectPool& ButtonPool() {
    return *ThePoolManager::GetInstance()->Get(ThePoolManager::ID_OBJECT::road_button);
  }
  std::vector<RoadButton*> ActiveButtons() {
    std::vector<RoadButton*> out;
    for (auto& obj : ButtonPool().LIST_OBJ)
      if (obj && obj->activeSelf()) out.push_back(obj->GetComponent<RoadButton>());
    return out;
  }
  bool Shown(POP_UP p) const { return ui_->IsShowing(p); }

  int screenWidth_ = 1920, screenHeight_ = 1080;  // output size the scene is built for
  std::unique_ptr<eng::Engine> engine_;
  TheUIManager* ui_ = nullptr;
  TheLevel* level_ = nullptr;
  MainCode_Gameplay* game_ = nullptr;
};

}  // namespace battletest
