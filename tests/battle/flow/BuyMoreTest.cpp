/*
 * Checks the two buttons that trade the profile's gems for battle gold or hearts, without loading
 * a battle scene. The fixture builds just what a purchase touches: profile data, the catalog's
 * heart cap, a wallet held by a disabled level, and a canvas with both buttons. Tests set gems and
 * hearts directly, post the gem event so the buttons recolour, click, and compare both balances.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/flow/BuyMoreHeart.h"
#include "battle/flow/BuyMoreMoney.h"
#include "battle/level/TheLevel.h"
#include "core/TheEventManager.h"
#include "data/CatalogTypes.h"
#include "data/TheDataManager.h"
#include "data/TheLevelConfig.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Storage.h"
#include "engine/resources/EngineComponents.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

namespace {

// The two buttons on a bare canvas, with a profile, the catalog's heart cap and a battle
// wallet (a level driver that never starts, holding a wallet made here).
class BuyMore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("redoubt-buymore-" + std::to_string(::getpid()));
    // Leftovers go first, and storage points at this folder before the data manager is created, so
    // the test starts from an empty profile folder of its own.
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Screen::SetSize(1920, 1080);
    eng::EngineComponents::Register();
    CatalogTypes::Register();
    BattleTypes::Register();
    eng::Resources::Clear();
    engine_ = std::make_unique<eng::Engine>();
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    // A loopback address, so the test does not depend on an outside network.
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";
    data_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    ASSERT_TRUE(eng::Resources::Instantiate("catalog/Catalog"));
    cap_ = TheLevelConfig::Current().iMAX_OF_HEART();
    // Needed by the case one heart below the cap, which would otherwise start with no hearts.
    ASSERT_GT(cap_, 1);
    level_ = engine_->CreateObject("Level")->AddComponent<TheLevel>();
    level_->enabled(false);
    // Money first, then hearts: 100 gold and 10 hearts.
    level_->thisPlayer = std::make_unique<ThePlayer>(100, 10);
    canvas_ = UiLayout::Object("Canvas", nullptr, UiLayout::Fill());
    canvas_->AddComponent<eng::Canvas>();
    // The last two numbers are the price in gems and the amount bought: 10 gems for 200 gold here,
    // 20 gems for 5 hearts below.
    gold_ = BuyMoreMoney::Build(canvas_, UiLayout::At({0, 0}, {200, 100}, {240, 110}), 10, 200);
    heart_ = BuyMoreHeart::Build(canvas_, UiLayout::At({0, 0}, {500, 100}, {240, 110}), 20, 5);
    engine_->Step();
  }
  void TearDown() override {
    // The engine goes first, so its components are destroyed before the resources, the HTTP layer
    // and the folder are taken away.
    engine_.reset();
    eng::Resources::Clear();
    eng::Http::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  ThePlayer& wallet() { return *level_->thisPlayer; }
  // A reference into the live profile. Writing through it posts no event, so a test that needs
  // fresh colours calls Refresh() afterwards.
  int& gems() { return data_->PLAYER_DATA.iPlayerGem; }
  // Serves the heart button too, because BuyMoreHeart converts to BuyMoreMoney.
  static eng::Color Fill(BuyMoreMoney* b) {
    return b->gameObject().GetComponent<eng::UIImage>()->color;
  }
  void Refresh() { TheEventManager::PostMyGameEvent_OnUpdatePlayerGem(); }

  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
  TheDataManager* data_ = nullptr;
  TheLevel* level_ = nullptr;
  eng::GameObject* canvas_ = nullptr;
  BuyMoreMoney* gold_ = nullptr;
  BuyMoreHeart* heart_ = nullptr;
  int cap_ = 0;
};

TEST_F(BuyMore, LabelsShowThePriceAndTheAmountOfEachKind) {
  EXPECT_EQ(gold_->txtPrice->text, "10");
  EXPECT_EQ(gold_->txtValueToAdd->text, "+200$");
  EXPECT_EQ(heart_->txtPrice->text, "20");
  EXPECT_EQ(heart_->txtValueToAdd->text, "+5");
}

TEST_F(BuyMore, GoldTurnsGemsIntoBattleGoldAndWithoutGemsDoesNothing) {
  // Two purchases fit: gems go 25, 15, 5 and gold 100, 300, 500. The third click finds 5 gems
  // against a price of 10 and changes neither, yet Click() still returns true, so the grey button
  // stays clickable.
  gems() = 25;
  Refresh();
  EXPECT_EQ(Fill(gold_), BuyMoreMoney::kAffordable);
  ASSERT_TRUE(gold_->buThis->Click());
  EXPECT_EQ(gems(), 15);
  EXPECT_EQ(wallet().iMONEY(), 300);
  ASSERT_TRUE(gold_->buThis->Click());
  EXPECT_EQ(gems(), 5);
  EXPECT_EQ(Fill(gold_), BuyMoreMoney::kGrey);  // refreshed by the gem event
  ASSERT_TRUE(gold_->buThis->Click());
  EXPECT_EQ(gems(), 5);
  EXPECT_EQ(wallet().iMONEY(), 500);
}

TEST_F(BuyMore, HeartsAreSoldBelowTheCapOnlyAndMayEndAboveIt) {
  struct Case {
    int hearts, gems;
    int heartsAfter, gemsAfter;
    eng::Color fill;
  };
  // In the third row cap_ - 1 plus 5 gives cap_ + 4, and 100 - 20 leaves 80 gems. The last row
  // shows that the colour follows the cap alone: 5 gems cannot pay 20, yet the button has the
  // affordable colour.
  const Case cases[] = {
      {cap_, 100, cap_, 100, BuyMoreMoney::kGrey},          // at the cap: only a click
      {cap_ + 3, 100, cap_ + 3, 100, BuyMoreMoney::kGrey},  // above it likewise
      {cap_ - 1, 100, cap_ + 4, 80, BuyMoreMoney::kGrey},   // just below: not capped
      {10, 5, 10, 5, BuyMoreMoney::kAffordable},            // too few gems; the cap colours
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    // Sets the field directly instead of through the iHEART setter, so any starting count can be
    // put in place without the setter's own effects.
    wallet().iHeart = c.hearts;
    gems() = c.gems;
    Refresh();
    ASSERT_TRUE(heart_->buThis->Click());
    EXPECT_EQ(wallet().iHEART(), c.heartsAfter);
    EXPECT_EQ(gems(), c.gemsAfter);
    EXPECT_EQ(Fill(heart_), c.fill);
  }
}

}  // namespace
