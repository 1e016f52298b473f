#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/Enemy.h"
#include "battle/level/Road.h"
#include "battle/level/TheLevel.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/shared/ThePlayer.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "data/EnemyData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/resources/Resources.h"
#include "tests/battle/support/BattlePartsFixture.h"

namespace enemytest {

using STATUS = TheEnumManager::ENEMY_SATTUS_SPECIAL;
using POWER_UP = TheEnumManager::POWER_UP;

// The shipped catalog, pools and enemy templates with an empty live registry; no level
// unless a test asks for the wallet.
class EnemyTest : public battletest::BattlePartsTest {
 protected:
  EnemyTest() : BattlePartsTest(11) {}

  void SetUp() override {
    BattlePartsTest::SetUp();
    TheEventManager::OnEnemyDetroyed.Subscribe(this, &EnemyTest::HandleOnEnemyDetroyed);
  }
  void TearDown() override {
    TheEventManager::OnEnemyDetroyed.Unsubscribe(this, &EnemyTest::HandleOnEnemyDetroyed);
    BattlePartsTest::TearDown();
  }

  void HandleOnEnemyDetroyed(Enemy* _enemy) { destroyed_.push_back(_enemy); }
  template <class F>
  bool FramesUntil(F condition, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      engine_->Step();
    }
    return condition();
  }

  // A pooled enemy as the level's pool makes it: cloned, then deactivated.
  template <class T = Enemy>
  T* Make(const std::string& path) {
    eng::GameObject* obj = eng::Resources::Instantiate("Enemies/" + path);
    EXPECT_TRUE(obj) << path;
    if (!obj) return nullptr;
    obj->SetActive(false);
    return obj->GetComponent<T>();
  }
  Road* MakeRoad(const std::vector<eng::Vec2>& points) {
    eng::GameObject* obj = engine_->CreateObject("Road");
    Road* road = obj->AddComponent<Road>();
    for (size_t i = 0; i < points.size(); ++i)
      engine_->CreateObject("P" + std::to_string(i), obj)
          ->transform.position({points[i].x, points[i].y, 0});
    Frames(1);  // the road reads its points on its first frame
    return road;
  }
  // A live enemy on the road, after its activation delay.
  template <class T = Enemy>
  T* Spawn(const std::string& path, Road* road, STATUS status = STATUS::normal, float offset = 0) {
    T* e = Make<T>(path);
    if (!e) return nullptr;
    e->Init(road, offset, status, 0.2f);
    Seconds(0.25f);
    EXPECT_TRUE(e->IS_ALIVE());
    return e;
  }
  // The level driver only as the holder of the wallet: disabled before its first frame.
  ThePlayer& Wallet(int coins, int hearts) {
    TheLevel* level = engine_->CreateObject("Level")->AddComponent<TheLevel>();
    level->enabled(false);
    level->thisPlayer = std::make_unique<ThePlayer>(coins, hearts);
    return *level->thisPlayer;
  }
  Tower* MakeTower(eng::Vec2 pos) {
    eng::GameObject* obj = engine_->CreateObject("Tower");
    obj->transform.position({pos.x, pos.y, 0});
    Tower* t = obj->AddComponent<Tower>();
    Frames(1);  // registers on its first frame
    return t;
  }
  int Alive() const { return live_->thisEnemyManager.iTOTAL_ALIVE_ENEMY(); }

  std::vector<Enemy*> destroyed_;
};

}  // namespace enemytest
