#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/AdCard.h"
#include "services/TheAdsManager.h"
#include "services/TheFirebaseManager.h"
#include "ui/PopupFrame.h"

namespace {

using POWER_UP = TheEnumManager::POWER_UP;

// Records the ad events and currency changes in the order they are posted.
struct Recorder {
  std::vector<std::string> events;
  void Opened() { events.push_back("opened"); }
  void Closed() { events.push_back("closed"); }
  void Gem() { events.push_back("gem"); }
};

// One run of the game with the data manager and the ads manager, on fast test networks:
// loads take 0.5 s, an interstitial can be closed after 3 s, a video lasts 4 s.
class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("redoubt-ads-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(eng::Storage::SetDataFolder(dir_.string()));
    eng::Preferences::DeleteAll();
    settings_ = {{"ads",
                  {{"primary", {{"loadSeconds", 0.5}, {"fail", false}}},
                   {"secondary", {{"loadSeconds", 0.5}, {"fail", false}}},
                   {"card", {{"closeAfterSeconds", 3}, {"rewardedSeconds", 4}}}}}};
    eng::Settings::Set(settings_);
    TheAdsManager::bShowOneTime = false;
    TheAdsManager::OnAdsOpened.Subscribe(&recorder_, &Recorder::Opened);
    TheAdsManager::OnAdsClosed.Subscribe(&recorder_, &Recorder::Closed);
    TheEventManager::OnUpdatePlayerGem.Subscribe(&recorder_, &Recorder::Gem);
  }
  void TearDown() override {
    TheEventManager::OnUpdatePlayerGem.Unsubscribe(&recorder_, &Recorder::Gem);
    TheAdsManager::OnAdsClosed.Unsubscribe(&recorder_, &Recorder::Closed);
    TheAdsManager::OnAdsOpened.Unsubscribe(&recorder_, &Recorder::Opened);
    engine_.reset();
    eng::Http::Shutdown();
    eng::Settings::Set(nlohmann::json::object());
    eng::Preferences::DeleteAll();
    std::filesystem::remove_all(dir_);
  }

  void Set(const std::string& pointer, const nlohmann::json& value) {
    settings_[nlohmann::json::json_pointer(pointer)] = value;
    eng::Settings::Set(settings_);
  }

  // Starts the run and waits until the networks have loaded what they can.
  TheAdsManager& Start(bool withAnalytics = false) {
    engine_ = std::make_unique<eng::Engine>();
    TheDataManager::Config config;
    config.saveKey = "testkeyforsaves123456";
    config.timeServiceUrl = "http://127.0.0.1:9/api/ip";  // never answered here
    data_ = engine_->CreateObject("TheDataManager")->AddComponent<TheDataManager>(config);
    InfoGame info;
    info.strAdmob_Id_Interstitital = "test-interstitial";
    info.strAdmob_Id_VideoReward = "test-rewarded";
    info.strVanduAdsId = "test-game";
    data_->INFO_GAME_MANAGER.AddItem(info);
    data_->INFO_GAME_MANAGER.Init();
    if (withAnalytics)
      engine_->CreateObject("TheFirebaseManager")
          ->AddComponent<TheFirebaseManager>(AnalyticsSink((dir_ / "analytics.jsonl").string()));
    ads_ = engine_->CreateObject("TheAdsManager")->AddComponent<TheAdsManager>();
    Run(2);
    recorder_.events.clear();
    return *ads_;
  }

  void Run(double seconds) {
    for (long i = std::lround(seconds * 60); i > 0; --i) engine_->Step();
  }

  AdCard& Card() { return AdCard::Get(); }
  ThePlayerData& Profile() { return data_->PLAYER_DATA; }
  bool ClickClose() {
    eng::GameObject* bu = engine_->Find("AdCard/Screen/Panel/buClose");
    return bu && bu->GetComponent<eng::UIButton>()->Click();
  }

  std::filesystem::path dir_;
  nlohmann::json settings_;
  Recorder recorder_;
  std::unique_ptr<eng::Engine> engine_;
  TheDataManager* data_ = nullptr;
  TheAdsManager* ads_ = nullptr;
};

// Both networks load every unit after start-up; the banner loads but stays hidden.
TEST_F(Ads, StartUpLoadsEveryUnitAndKeepsTheBannerHidden) {
  Start();
  const nlohmann::json state = eng::Automation::State()["ads"];
  EXPECT_EQ(state["primary"], (nlohmann::json{{"enabled", true},
                                              {"interstitial", true},
                                              {"rewarded", true},
                                              {"banner", {{"loaded", true}, {"visible", false}}}}));
  EXPECT_EQ(state["secondary"],
            (nlohmann::json{{"enabled", true}, {"interstitial", true}, {"rewarded", true}}));
  EXPECT_EQ(state["showing"], nullptr);
}

// Card times past a minute in the settings (a slip) are held to a minute: an ad that never
// offered its close button would hold the game for good.
TEST_F(Ads, CardTimesFromTheSettingsAreHeldToAMinute) {
  Set("/ads/card/closeAfterSeconds", 1e30);
  Set("/ads/card/rewardedSeconds", 1e300);
  TheAdsManager& ads = Start();
  ads.ShowFullAds();
  ASSERT_TRUE(Card().isShowing());
  EXPECT_FLOAT_EQ(Card().remaining(), 60);
  Run(60.1);
  EXPECT_TRUE(ClickClose());
  EXPECT_FALSE(Card().isShowing());
  Run(1);
  ads.WatchRewardedVideo("hell_fire");
  ASSERT_TRUE(Card().isShowing());
  Run(60.1);
  EXPECT_FALSE(Card().isShowing());
}

TEST_F(Ads, InterstitialCooldownLetsTheNextOneThroughWithOneSecondLeft) {
  TheAdsManager& ads = Start();
  ads.ShowFullAds();
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().kind(), AdCard::KIND::interstitial);
  EXPECT_EQ(recorder_.events, std::vector<std::string>{"opened"});

  // The close button comes only after its wait, and closing asks for the next interstitial.
  Run(2.5);
  EXPECT_FALSE(ClickClose());
  Run(0.6);
  EXPECT_TRUE(ClickClose());
  EXPECT_FALSE(Card().isShowing());
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"opened", "closed"}));

  Run(5 - 3.1);
  ads.ShowFullAds();  // 5 s after the first: refused
  EXPECT_FALSE(Card().isShowing());
  Run(14.5);
  ads.ShowFullAds();  // 19.5 s after: 0.5 s of cooldown left
  EXPECT_TRUE(Card().isShowing());
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"opened", "closed", "opened"}));
}

TEST_F(Ads, RewardedVideoRightAfterAnInterstitialStillShows) {
  TheAdsManager& ads = Start();
  ads.ShowFullAds();
  Run(3.1);
  ASSERT_TRUE(ClickClose());
  EXPECT_GT(ads.fCountTimeAds, 1);
  EXPECT_TRUE(ads.isReadyRewardedVideoAd());
  ads.WatchRewardedVideo("combo_gift_1");
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().kind(), AdCard::KIND::rewarded);
  EXPECT_EQ(Card().network(), "Primary network");
}

TEST_F(Ads, TheCardClosesWithThePopUpsOwnCloseButton) {
  Start().ShowFullAds();
  ASSERT_TRUE(Card().isShowing());
  eng::GameObject* popup = engine_->CreateObject("Popup");
  eng::UIButton* back = PopupFrame::Build(*popup, "pop-up").buBack;
  eng::GameObject* close = engine_->Find("AdCard/Screen/Panel/buClose");
  ASSERT_TRUE(back && close);
  EXPECT_EQ(close->GetComponent<eng::UIImage>()->sprite,
            back->gameObject().GetComponent<eng::UIImage>()->sprite);
  EXPECT_EQ(close->GetComponentInChildren<eng::UIText>(), nullptr) << "a lettered button";
}

TEST_F(Ads, OncePerRunInterstitialIsRequestedOnlyOnce) {
  TheAdsManager& ads = Start();
  ads.ShowFullAdsOneTimeInGame();
  ASSERT_TRUE(Card().isShowing());
  Run(3.1);
  ASSERT_TRUE(ClickClose());
  Run(21);  // cooldown over, a new interstitial loaded
  for (int i = 0; i < 3; ++i) ads.ShowFullAdsOneTimeInGame();
  EXPECT_FALSE(Card().isShowing());
  ads.ShowFullAds();
  EXPECT_TRUE(Card().isShowing());
}

// The primary network has nothing; the secondary one plays its rewarded placement, which
// cannot be skipped, and the reward lands about a second after it completes.
TEST_F(Ads, FallbackToTheSecondaryNetworkPaysAfterCompletion) {
  Set("/ads/primary/fail", true);
  TheAdsManager& ads = Start(/*withAnalytics=*/true);
  ASSERT_TRUE(ads.isReadyRewardedVideoAd());
  const int gems = Profile().iPlayerGem, energy = Profile().iPlayerEnergy,
            gold = Profile().iPlayerGold;
  const int freeze = Profile().thisPowerupData.Get(POWER_UP::freeze).iValue;

  ads.WatchRewardedVideo("combo_gift_2");
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().network(), "Secondary network");
  EXPECT_FALSE(ads.isReadyToShowVanduAd_RewardedVideo);
  const nlohmann::json state = eng::Automation::State()["ads"];
  EXPECT_EQ(state["showing"]["kind"], "rewarded");
  EXPECT_NEAR(state["showing"]["remaining"].get<double>(), 4, 1e-3);
  EXPECT_FALSE(ClickClose());

  Run(4);
  EXPECT_FALSE(Card().isShowing());
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"opened", "closed"}));
  Run(0.9);
  EXPECT_EQ(Profile().iPlayerGem, gems);
  Run(0.2);
  EXPECT_EQ(Profile().iPlayerGem, gems + 100);
  EXPECT_EQ(Profile().iPlayerEnergy, energy + 50);
  EXPECT_EQ(Profile().iPlayerGold, gold);
  EXPECT_EQ(Profile().thisPowerupData.Get(POWER_UP::freeze).iValue, freeze + 2);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"opened", "closed", "gem"}));
  EXPECT_TRUE(ads.strIDRewaredVideo.empty());

  // The analytics line follows 0.3 s later; the placement is loaded again meanwhile.
  Run(0.5);
  std::ifstream in(dir_ / "analytics.jsonl");
  std::string line, last;
  while (std::getline(in, line)) last = line;
  ASSERT_FALSE(last.empty());
  const nlohmann::json logged = nlohmann::json::parse(last);
  EXPECT_EQ(logged["name"], "watch_ad");
  EXPECT_EQ(logged["parameter"], "video_reward");
  EXPECT_EQ(logged["value"], "combo_gift_2");
  EXPECT_TRUE(ads.isReadyToShowVanduAd_RewardedVideo);
}

TEST_F(Ads, RewardedVideoClosedEarlyPaysNothing) {
  TheAdsManager& ads = Start();
  const ThePlayerData before = Profile();
  ads.WatchRewardedVideo("combo_gift_3");
  Run(2);
  ASSERT_TRUE(ClickClose());
  EXPECT_FALSE(Card().isShowing());
  Run(3);
  EXPECT_EQ(Profile().iPlayerGem, before.iPlayerGem);
  EXPECT_EQ(Profile().iPlayerGold, before.iPlayerGold);
  EXPECT_EQ(Profile().iPlayerEnergy, before.iPlayerEnergy);
  EXPECT_EQ(recorder_.events, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_TRUE(ads.isReadyRewardedVideoAd());  // asked for again on closing
}

// What each reward identifier pays when the video runs to its end: the first ending in
// the table that matches, and nothing else.
TEST_F(Ads, RewardsPayTheFirstMatchingEndingOnly) {
  struct Case {
    std::string id;
    int gold, gems, energy;
    int freeze, bigBomb, hellFire, moreHeart;
    bool doubled, posted;
  };
  const Case cases[] = {
      {"combo_gift_1", 100, 0, 0, 0, 2, 0, 0, false, true},
      {"combo_gift_3", 150, 150, 100, 0, 0, 2, 2, false, true},
      {"hell_fire", 0, 0, 0, 0, 0, 1, 0, false, true},
      {"level_reward_more_heart", 0, 0, 0, 0, 0, 0, 1, false, true},
      {"x2_gift", 0, 0, 0, 0, 0, 0, 0, true, false},
      {"combo_gift_4", 0, 0, 0, 0, 0, 0, 0, false, false},
  };
  Set("/ads/card/rewardedSeconds", 1);
  TheAdsManager& ads = Start();
  int doubled = 0;
  TheAdsManager::PayDoubledGift = [&] { ++doubled; };
  auto stock = [&](POWER_UP p) { return Profile().thisPowerupData.Get(p).iValue; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ThePlayerData before = Profile();
    const int freeze = stock(POWER_UP::freeze), bomb = stock(POWER_UP::big_bomb),
              fire = stock(POWER_UP::hell_fire), heart = stock(POWER_UP::more_heart);
    doubled = 0;
    recorder_.events.clear();
    ASSERT_TRUE(ads.isReadyRewardedVideoAd());
    ads.WatchRewardedVideo(c.id);
    Run(1 + 1.4 + 0.6);  // the video, the payout with its firework, the next load
    EXPECT_EQ(Profile().iPlayerGold - before.iPlayerGold, c.gold);
    EXPECT_EQ(Profile().iPlayerGem - before.iPlayerGem, c.gems);
    EXPECT_EQ(Profile().iPlayerEnergy - before.iPlayerEnergy, c.energy);
    EXPECT_EQ(stock(POWER_UP::freeze) - freeze, c.freeze);
    EXPECT_EQ(stock(POWER_UP::big_bomb) - bomb, c.bigBomb);
    EXPECT_EQ(stock(POWER_UP::hell_fire) - fire, c.hellFire);
    EXPECT_EQ(stock(POWER_UP::more_heart) - heart, c.moreHeart);
    EXPECT_EQ(doubled, c.doubled ? 1 : 0);
    std::vector<std::string> expected{"opened", "closed"};
    if (c.posted) expected.push_back("gem");
    EXPECT_EQ(recorder_.events, expected);
  }
  TheAdsManager::PayDoubledGift = nullptr;
}

// A failing secondary network is asked again every second, and fills once it recovers;
// its interstitial posts no ad events.
TEST_F(Ads, SecondaryNetworkRetriesUntilLoaded) {
  Set("/ads/primary/enabled", false);
  Set("/ads/secondary/fail", true);
  TheAdsManager& ads = Start();
  Run(3);
  EXPECT_FALSE(ads.isReadyRewardedVideoAd());
  ads.ShowFullAds();
  EXPECT_FALSE(Card().isShowing());

  Set("/ads/secondary/fail", false);
  Run(1 + 0.5 + 0.5 + 0.1);  // the load in flight, one retry, its load
  EXPECT_TRUE(ads.isReadyToShowVanduAd_Intersitial);
  EXPECT_TRUE(ads.isReadyRewardedVideoAd());
  ads.ShowFullAds();
  ASSERT_TRUE(Card().isShowing());
  EXPECT_EQ(Card().kind(), AdCard::KIND::interstitial);
  Run(3.1);
  EXPECT_TRUE(ClickClose());
  EXPECT_EQ(recorder_.events, std::vector<std::string>{});
}

}  // namespace
