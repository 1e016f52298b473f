#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/TheEventManager.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"

// Interstitials between screens and rewarded videos that pay the player, from two ad
// networks: the primary is tried first, the secondary serves when the primary has nothing
// loaded. Keeps a cooldown between full-screen ads, pays the rewards itself and tells the
// audio manager when an ad opens and closes. Lives for the whole run.
//
// Settings: "/ads/primary/enabled" and "/ads/secondary/enabled" (both true by default)
// switch a network off; each network's load time and failures are set as LocalAdNetwork
// describes, the card's times as AdCard does.
class TheAdsManager : public eng::Component,
                      public SecondaryAdNetwork::InitializationListener,
                      public SecondaryAdNetwork::LoadListener,
                      public SecondaryAdNetwork::ShowListener {
 public:
  enum class REWARED_VIDEO : int32_t { Null, combo_gift_1, combo_gift_2, combo_gift_3, x2_gift };

  static inline eng::Ref<TheAdsManager> Instance;

  bool bADMOB = true;
  bool bVANDU_ADS = true;
  bool isReadyToShowVanduAd_Intersitial = false;
  bool isReadyToShowVanduAd_RewardedVideo = false;
  std::string strAdmobAppID, strAdmobBannderID, strAdmobInterstitialID, strAdmobRewardedVideoID;
  std::unique_ptr<PrimaryAdNetwork::BannerView> m_BannerView;
  std::unique_ptr<PrimaryAdNetwork::InterstitialAd> m_InterstitialAd;
  std::unique_ptr<PrimaryAdNetwork::RewardedAd> m_RewardedVideoAdmob;
  float fTimeAdsConfig = 20;
  float fCountTimeAds = 0;
  std::string strIDRewaredVideo;
  static TheEventManager::Event<> OnAdsClosed;
  static TheEventManager::Event<> OnAdsOpened;
  static TheEventManager::Event<> OnLoadedAdsSuccess;
  static TheEventManager::Event<> OnVideoRewardedAdsLoaded;
  bool isShowingBannger = false;
  static inline bool bShowOneTime = false;

  static constexpr std::string_view strVanduRewaredPlacementId() {
    return SecondaryAdNetwork::kRewardedPlacement;
  }
  static constexpr std::string_view strVanduIntersitialPlacementId() {
    return SecondaryAdNetwork::kInterstitialPlacement;
  }

  // Pays the victory screen's doubled gift. The victory screen sits above this folder and
  // installs it; unset, an "x2_gift" reward pays nothing.
  static inline std::function<void()> PayDoubledGift;

  TheAdsManager();
  ~TheAdsManager() override;

  void ShowFullAds();
  void ShowFullAdsOneTimeInGame();
  bool isReadyRewardedVideoAd() const;
  void WatchRewardedVideo(std::string_view _rewaredID);
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void ShowInterstitiall(float _timeDelay);

  static void PostMyGameEvent_OnAdsClosed();
  static void PostAdsEvent_OnAdsOpened();
  static void PostAdsEvent_OnVideoRewardedAdsLoaded();
  static void PostAdsEvent_OnLoadedAdsSuccess();

  // Secondary network listeners.
  void OnInitializationComplete() override {}
  void OnInitializationFailed(SecondaryAdNetwork::InitializationError, std::string_view) override {}
  void OnAdsAdLoaded(std::string_view placementId) override;
  void OnAdsFailedToLoad(std::string_view placementId, SecondaryAdNetwork::LoadError error,
                         std::string_view message) override;
  void OnAdsShowFailure(std::string_view placementId, SecondaryAdNetwork::ShowError error,
                        std::string_view message) override;
  void OnAdsShowStart(std::string_view) override {}
  void OnAdsShowClick(std::string_view) override {}
  void OnAdsShowComplete(std::string_view placementId,
                         SecondaryAdNetwork::ShowCompletionState state) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init();
  void RequestInterstitial();
  void RequestRewardedVideo();
  // Starts ieLoadVanduAds(1) unless it is already waiting.
  void RetryVanduAds();
  eng::Routine ieLoadVanduAds(float _time);
  eng::Routine IEShowInterstitial(float _timeDelay);
  eng::Routine IeVideoAdsSeccefull(std::string _rewaredID);
  // Pays the reward named by the identifier's ending; false when nothing matches.
  bool PayReward(std::string_view _rewaredID);

  void HandleInterstitialClosed();
  void HandleRewardedClosed();
  void HandleRewardEarned();
  // The audio manager sits below this folder: these forward the ad events to it.
  void HandleAudioOnAdsOpened();
  void HandleAudioOnAdsClosed();

  bool registered_ = false;
  eng::RoutineId vanduLoad_ = 0;
};

template <>
struct eng::EnumNames<TheAdsManager::REWARED_VIDEO> {
  static constexpr std::string_view names[] = {"Null", "combo_gift_1", "combo_gift_2",
                                               "combo_gift_3", "x2_gift"};
};
