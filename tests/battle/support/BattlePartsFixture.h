#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "battle/BattleTypes.h"
#include "battle/shared/TheGameplayObjManager.h"
#include "data/CatalogTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"

namespace battletest {

// Battle parts on the shipped content without a battle scene: the catalog, an empty live
// registry and the pools, stepped frame by frame from a fixed seed.
class BattlePartsTest : public ::testing::Test {
 protected:
  explicit BattlePartsTest(uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    eng::EngineComponents::Register();
    CatalogTypes::Register();
    BattleTypes::Register();
    eng::Resources::Clear();
    engine_ = std::make_unique<eng::Engine>();
    eng::Time::timeScale(1);
    eng::Random::InitState(seed_);
    ASSERT_TRUE(eng::Resources::Instantiate("catalog/Catalog"));
    live_ = engine_->CreateObject("Live")->AddComponent<TheGameplayObjManager>();
    ASSERT_TRUE(eng::Resources::Instantiate("Battle/ThePoolManager"));
  }
  void TearDown() override {
    eng::Time::timeScale(1);
    engine_.reset();
    eng::Resources::Clear();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine_->Step();
  }
  void Seconds(float s) { Frames(int(std::lround(s * 60))); }

  std::unique_ptr<eng::Engine> engine_;
  TheGameplayObjManager* live_ = nullptr;

 private:
  uint64_t seed_;
};

}  // namespace battletest
