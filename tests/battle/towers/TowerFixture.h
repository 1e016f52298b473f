#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/enemies/Enemy.h"
#include "battle/level/Road.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "battle/towers/Tower.h"
#include "core/TheEventManager.h"
#include "data/TowerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/resources/Resources.h"
#include "tests/battle/support/BattlePartsFixture.h"

namespace towertest {

using POWER_UP = TheEnumManager::POWER_UP;
using LEVEL = TheEnumManager::TOWER_LEVEL;
using MODE = TheEnumManager::TOWER_ACTACK_MODE;

// The shipped catalog, pools and templates with an empty live registry. Enemies stand
// still where a test puts them; towers are the shipped templates.
class TowerTest : public battletest::BattlePartsTest {
 protected:
  TowerTest() : BattlePartsTest(5) {}

  void SetUp() override {
    BattlePartsTest::SetUp();
    eng::GameObject* road = engine_->CreateObject("Road");
    road_ = road->AddComponent<Road>();
    engine_->CreateObject("P0", road)->transform.position({100, 100, 0});
    engine_->CreateObject("P1", road)->transform.position({101, 100, 0});
    TheEventManager::OnDetroyTower.Subscribe(this, &TowerTest::HandleOnDetroyTower);
    Frames(1);
  }
  void TearDown() override {
    TheEventManager::OnDetroyTower.Unsubscribe(this, &TowerTest::HandleOnDetroyTower);
    BattlePartsTest::TearDown();
  }
  void HandleOnDetroyTower(Tower* _tower) { destroyedTowers_.push_back(_tower); }

  // A live enemy of the kind standing at pos; hp 0 keeps the catalog's.
  Enemy* Foe(eng::Vec2 pos, int hp = 0, const std::string& path = "Sodier_1") {
    eng::GameObject* obj = eng::Resources::Instantiate("Enemies/" + path);
    EXPECT_TRUE(obj) << path;
    if (!obj) return nullptr;
    obj->SetActive(false);
    Enemy* e = obj->GetComponent<Enemy>();
    e->Init(road_, 0, TheEnumManager::ENEMY_SATTUS_SPECIAL::normal, 0);
    for (int i = 0; i < 5 && !e->IS_ALIVE(); ++i) Frames(1);
    EXPECT_TRUE(e->IS_ALIVE());
    e->thisMovement.MOVE(false);
    e->POS(pos);
    if (hp > 0) e->thisEnemyHP.Init(hp);
    return e;
  }
  // A tower of the shipped template after its first frame.
  template <class T = Tower>
  T* Build(const std::string& name, eng::Vec2 pos = {0, 0}) {
    eng::GameObject* obj = eng::Resources::Instantiate("Towers/" + name);
    EXPECT_TRUE(obj) << name;
    if (!obj) return nullptr;
    obj->transform.position({pos.x, pos.y, 0});
    Frames(1);
    T* t = obj->GetComponent<T>();
    EXPECT_TRUE(t) << name;
    return t;
  }
  // Stops the shot timer, so a test fires by hand.
  static void HoldFire(Tower* t) { t->fCountTimeToShot = 0; }
  float HP(const Enemy* e) const { return e->thisEnemyHP.CURRENT_VALUE(); }

  Road* road_ = nullptr;
  std::vector<Tower*> destroyedTowers_;
};

}  // namespace towertest
