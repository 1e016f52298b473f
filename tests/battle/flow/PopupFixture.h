/*
 * Prepares a battle in which the pause, game over, victory and tutorial pop-ups can be opened and
 * their buttons followed to other scenes. SetUp fills process-wide state (data folder,
 * preferences, settings, pop-up builders) before the base class builds the battle, and TearDown
 * clears it after the base class is done. AddManagers adds the data manager first and then the ads
 * manager, and tests reach both through the members kept here.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/flow/Gameover.h"
#include "battle/flow/Pause.h"
#include "battle/flow/Tutorial.h"
#include "battle/flow/Victory.h"
#include "data/TheDataManager.h"
#include "engine/Http.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "services/TheAdsManager.h"
#include "tests/battle/support/BattleFixture.h"

namespace battletest {

// The battle scene with the run's pop-ups of the battle, a profile in a fresh data folder
// and the ads manager on quick test networks: the secondary network alone serves videos,
// which play for 1 s and pay about a second later.
class PopupTest : public BattleTest {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-popups-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name behind.
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Preferences::DeleteAll();
    const nlohmann::json settings = {
        {"ads",
         {{"primary", {{"loadSeconds", 0.2}, {"fail", true}}},
          {"secondary", {{"loadSeconds", 0.2}, {"fail", false}}},
          {"card", {{"closeAfterSeconds", 1}, {"rewardedSeconds", 1}}}}}};
    eng::Settings::Set(settings);
    TheUIManager::SetPopupBuilder(POP_UP::pause, &Pause::Build);
    TheUIManager::SetPopupBuilder(POP_UP::gameover, &Gameover::Build);
    TheUIManager::SetPopupBuilder(POP_UP::victory, &Victory::Build);
    TheUIManager::SetPopupBuilder(POP_UP::tutorial, &Tutorial::Build);
    BattleTest::SetUp();
    // Scenes the pop-ups lead to: the battle itself, and bare ones for the rest.
    for (int i = 0; i < eng::EnumCount<TheUIManager::SCENE>(); ++i) {
      const auto scene = TheUIManager::SCENE(i);
      // The scene is captured by value, since the callback runs after the loop variable is gone.
      // Scenes other than Gameplay build nothing.
      engine_->scenes().Register(std::string(eng::EnumName(scene)),
                                 {[this, scene] {
                                    if (scene == TheUIManager::SCENE::Gameplay)
                                      GameplayScene::Build(*engine_);
                                  },
                                  {}});
    }
  }
  void TearDown() override {
    BattleTest::TearDown();
    // The builders and the gift callback are static, so they would carry over into the next test
    // of the same process.
    for (POP_UP p : {POP_UP::pause, POP_UP::gameover, POP_UP::victory, POP_UP::tutorial})
      TheUIManager::SetPopupBuilder(p, nullptr);
    TheAdsManager::PayDoubledGift = nullptr;
    eng::Http::Shutdown();
    eng::Settings::Set(nlohmann::json::object());
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }
  void AddManagers() override {
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";  // never answered here
    // Read once, when the data manager is created; a test that wants another mode must set mode_
    // before that.
    config.mode = mode_;
    data_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    InfoGame info;
    info.strVanduAdsId = "test-game";
    data_->INFO_GAME_MANAGER.AddItem(info);
    data_->INFO_GAME_MANAGER.Init();
    ads_ = engine_->CreateObject("TheAdsManager")->AddComponent<TheAdsManager>();
  }

  ThePlayerData& Profile() { return data_->PLAYER_DATA; }
  template <class P>
  P* Get(POP_UP p) {
    // Null both when there is no such pop-up and when it is not a P.
    return dynamic_cast<P*>(ui_->GetPopup(p));
  }
  static bool Click(const eng::Ref<eng::UIButton>& b) { return b && b->Click(); }
  static bool Shows(const eng::GameObject* g) { return g && g->activeInHierarchy(); }
  template <class C>
  static bool Shows(const eng::Ref<C>& c) {
    return c && c->gameObject().activeInHierarchy();
  }
  // Assumes 60 frames a second and rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20,
  // where a bare cast would run 19.
  void RunReal(double seconds) { Frames(int(seconds * 60 + 0.5)); }

  TheDataManager::MODE mode_ = TheDataManager::MODE::release;
  std::filesystem::path dir_;
  TheDataManager* data_ = nullptr;
  TheAdsManager* ads_ = nullptr;
};

}  // namespace battletest
