/*
 * Serves full-screen ads and a banner from two networks and pays the player for rewarded videos.
 * Awake keeps one instance, Start delays Init, and Init creates the primary ads and starts the
 * secondary loads. Show requests try the primary first and fall through to the secondary, whose
 * readiness is held in two flags set by its load callbacks. Both networks' rewards meet in
 * IeVideoAdsSeccefull, which pays by the identifier saved in strIDRewaredVideo when the video was
 * started. Opening and closing are announced through static events, which this class also uses to
 * inform the audio manager.
 */
#include "services/TheAdsManager.h"

#include <array>

#include "audio/TheAudioManager.h"
#include "data/TheDataManager.h"
#include "data/TheUnitManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "services/AdCard.h"
#include "services/TheFirebaseManager.h"
#include "ui/TheUIManager.h"

// The events are static and outlive the component, so OnDestroy has to undo the subscriptions made
// in Awake.
TheEventManager::Event<> TheAdsManager::OnAdsClosed;
TheEventManager::Event<> TheAdsManager::OnAdsOpened;
TheEventManager::Event<> TheAdsManager::OnLoadedAdsSuccess;
TheEventManager::Event<> TheAdsManager::OnVideoRewardedAdsLoaded;

namespace {

using POWER_UP = TheEnumManager::POWER_UP;

// What a rewarded video pays, by the ending of its identifier; the first match pays.
struct Payout {
  // Compared with the tail of the identifier, so a caller may put any prefix before it.
  std::string_view ending;
  int gold = 0, gems = 0, energy = 0;
  std::array<int, 4> powerUps{};  // by POWER_UP: freeze, big_bomb, hell_fire, more_heart
};
// No ending here is the tail of another, so the order does not matter yet. An entry whose ending
// contains a shorter one as its tail has to stand before the shorter one, or it would never be
// reached.
constexpr Payout kPayouts[] = {
    {"combo_gift_1", 100, 0, 0, {0, 2, 0, 0}},
    {"combo_gift_2", 0, 100, 50, {2, 0, 0, 0}},
    {"combo_gift_3", 150, 150, 100, {0, 0, 2, 2}},
    {"big_bomb", 0, 0, 0, {0, 1, 0, 0}},
    {"freeze", 0, 0, 0, {1, 0, 0, 0}},
    {"more_heart", 0, 0, 0, {0, 0, 0, 1}},
    {"hell_fire", 0, 0, 0, {0, 0, 1, 0}},
};
constexpr std::string_view kDoubledGift = "x2_gift";

}  // namespace

// The switches are read once, at construction; changing the settings later does not affect a
// manager that already exists.
TheAdsManager::TheAdsManager()
    : bADMOB(eng::Settings::GetBool("/ads/primary/enabled", true)),
      bVANDU_ADS(eng::Settings::GetBool("/ads/secondary/enabled", true)) {}

TheAdsManager::~TheAdsManager() = default;

void TheAdsManager::Awake() {
  // A second instance destroys itself and leaves registered_ false. Start and OnDestroy test that
  // flag, so the duplicate neither requests ads nor removes the first instance's subscriptions,
  // automation state and network state.
  if (Instance) {
    gameObject().engine().Destroy(&gameObject());
    return;
  }
  Instance = this;
  registered_ = true;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  OnAdsOpened.Subscribe(this, &TheAdsManager::HandleAudioOnAdsOpened);
  OnAdsClosed.Subscribe(this, &TheAdsManager::HandleAudioOnAdsClosed);

  // The callback holds a Ref rather than a bare pointer, and reports null once the manager is
  // gone.
  eng::Automation::AddState("ads", [self = eng::Ref<TheAdsManager>(this)]() -> nlohmann::json {
    if (!self) return nullptr;
    const TheAdsManager& m = *self;
    nlohmann::json showing = nullptr;
    if (const AdCard* card = AdCard::Current(); card && card->isShowing())
      showing = {{"kind", eng::EnumName(card->kind())},
                 {"network", card->network()},
                 {"remaining", card->remaining()}};
    return {{"primary",
             {{"enabled", m.bADMOB},
              {"interstitial", m.m_InterstitialAd && m.m_InterstitialAd->IsLoaded()},
              {"rewarded", m.m_RewardedVideoAdmob && m.m_RewardedVideoAdmob->IsLoaded()},
              {"banner",
               {{"loaded", m.m_BannerView && m.m_BannerView->isLoaded()},
                {"visible", m.isShowingBannger}}}}},
            {"secondary",
             {{"enabled", m.bVANDU_ADS},
              {"interstitial", m.isReadyToShowVanduAd_Intersitial},
              {"rewarded", m.isReadyToShowVanduAd_RewardedVideo}}},
            {"showing", showing},
            {"cooldown", m.fCountTimeAds}};
  });
}

void TheAdsManager::Start() {
  if (!registered_) return;
  Invoke("Init", 0.2f, [this] { Init(); });
}

void TheAdsManager::Update() {
  // Runs on the frame's delta time and stops at or just below zero, so readers should compare with
  // a threshold, not test for equality with zero.
  if (fCountTimeAds > 0) fCountTimeAds -= eng::Time::deltaTime();
}

void TheAdsManager::OnDestroy() {
  if (!registered_) return;
  OnAdsOpened.Unsubscribe(this, &TheAdsManager::HandleAudioOnAdsOpened);
  OnAdsClosed.Unsubscribe(this, &TheAdsManager::HandleAudioOnAdsClosed);
  eng::Automation::RemoveState("ads");
  // The networks' state belongs to the run.
  PrimaryAdNetwork::Reset();
  SecondaryAdNetwork::Reset();
}

void TheAdsManager::Init() {
  const TheDataManager* data = TheDataManager::GetInstance();
  // Without a data manager or a current entry, info is null: the identifiers keep their present
  // values, the test device list is empty and the secondary network gets an empty game identifier.
  const InfoGame* info = data ? data->INFO_GAME_MANAGER.CURRENT() : nullptr;
  if (bADMOB) {
    if (info) {
      strAdmobAppID = info->strAdmob_IdPublisher;
      strAdmobBannderID = info->strAdmob_Id_Banner;
      strAdmobInterstitialID = info->strAdmob_Id_Interstitital;
      strAdmobRewardedVideoID = info->strAdmob_Id_VideoReward;
    }
    PrimaryAdNetwork::Initialize([] {});
    PrimaryAdNetwork::SetTestDeviceIds(info ? info->ListTestDevicesId : std::vector<std::string>{});
    RequestBanner();
    RequestInterstitial();
    // The object has to exist before RequestRewardedVideo, which does nothing while the pointer is
    // null. It is created once and reloaded after each closing, whereas the interstitial is
    // created anew for each request.
    m_RewardedVideoAdmob = std::make_unique<PrimaryAdNetwork::RewardedAd>(strAdmobRewardedVideoID);
    RequestRewardedVideo();
    // Earning and closing are handled apart: earning starts the payout, closing loads the next
    // video and posts the closed event.
    m_RewardedVideoAdmob->OnUserEarnedReward = [this] { HandleRewardEarned(); };
    m_RewardedVideoAdmob->OnAdClosed = [this] { HandleRewardedClosed(); };
    m_RewardedVideoAdmob->OnAdOpening = [] { PostAdsEvent_OnAdsOpened(); };
    m_RewardedVideoAdmob->OnAdLoaded = [] { PostAdsEvent_OnVideoRewardedAdsLoaded(); };
  }
  if (bVANDU_ADS) {
    SecondaryAdNetwork::Initialize(info ? info->strVanduAdsId : std::string(), false, this);
    // The first loads go through the retry path too, so they start after its one-second wait.
    RetryVanduAds();
  }
}

// Banner.

void TheAdsManager::RequestBanner() {
  const TheDataManager* data = TheDataManager::GetInstance();
  // Without a data manager the device counts as no tablet and gets the smart banner.
  const bool tablet = data && data->ePhone == TheDataManager::PHONE::tablet;
  m_BannerView = std::make_unique<PrimaryAdNetwork::BannerView>(
      strAdmobBannderID,
      tablet ? PrimaryAdNetwork::AdSize::Banner : PrimaryAdNetwork::AdSize::SmartBanner,
      PrimaryAdNetwork::AdPosition::Top);
  m_BannerView->LoadAd();
  // Loading must not put the banner on screen: it stays hidden, with isShowingBannger false, until
  // ShowBanner is called.
  HideBanner();
}

void TheAdsManager::ShowBanner() {
  if (!bADMOB || isShowingBannger || !m_BannerView) return;
  m_BannerView->Show();
  isShowingBannger = true;
}

void TheAdsManager::HideBanner() {
  if (!Instance) return;
  if (m_BannerView) m_BannerView->Hide();
  isShowingBannger = false;
}

// Interstitial.

void TheAdsManager::RequestInterstitial() {
  m_InterstitialAd = std::make_unique<PrimaryAdNetwork::InterstitialAd>(strAdmobInterstitialID);
  // Handlers belong to the ad object just created, so they are attached again on each request,
  // before loading begins.
  m_InterstitialAd->OnAdClosed = [this] { HandleInterstitialClosed(); };
  m_InterstitialAd->OnAdOpening = [] { PostAdsEvent_OnAdsOpened(); };
  m_InterstitialAd->LoadAd();
}

void TheAdsManager::ShowFullAds() {
  // The limit is one second, not zero: with the default of 20, the next ad is allowed once 19
  // seconds have been counted down.
  if (fCountTimeAds > 1) return;
  if (bADMOB) {
    if (m_InterstitialAd && m_InterstitialAd->IsLoaded()) {
      m_InterstitialAd->Show();
      fCountTimeAds = fTimeAdsConfig;
      return;
    }
    // The primary had nothing to show, so ask it for an ad and let the secondary serve this call.
    // If neither shows one, the cooldown is left as it was.
    RequestInterstitial();
  }
  if (bVANDU_ADS && isReadyToShowVanduAd_Intersitial) {
    // Showing uses the placement up, so the flag is cleared first; it becomes true again only when
    // OnAdsAdLoaded reports a new load.
    isReadyToShowVanduAd_Intersitial = false;
    SecondaryAdNetwork::Show(strVanduIntersitialPlacementId(), this);
    fCountTimeAds = fTimeAdsConfig;
  }
}

void TheAdsManager::ShowFullAdsOneTimeInGame() {
  if (bShowOneTime) return;
  // Set before the attempt and whatever its result: a call that the cooldown blocks, or that finds
  // no ad, still uses up the one chance until the static flag is cleared.
  bShowOneTime = true;
  ShowFullAds();
}

void TheAdsManager::ShowInterstitiall(float _timeDelay) {
  StartRoutine(IEShowInterstitial(_timeDelay));
}

eng::Routine TheAdsManager::IEShowInterstitial(float _timeDelay) {
  co_await eng::WaitForSecondsRealtime{_timeDelay};
  // Readiness is tested after the wait, as the ad may have loaded or been shown meanwhile. This
  // path uses the primary network alone and neither checks nor starts the cooldown.
  if (m_InterstitialAd && m_InterstitialAd->IsLoaded()) m_InterstitialAd->Show();
}

void TheAdsManager::HandleInterstitialClosed() {
  RequestInterstitial();
  PostMyGameEvent_OnAdsClosed();
}

// Rewarded video.

void TheAdsManager::RequestRewardedVideo() {
  if (bADMOB && m_RewardedVideoAdmob) m_RewardedVideoAdmob->LoadAd();
}

bool TheAdsManager::isReadyRewardedVideoAd() const {
  if (bADMOB && m_RewardedVideoAdmob && m_RewardedVideoAdmob->IsLoaded()) return true;
  // No check of bVANDU_ADS is needed: the flag is raised by a finished load, and Init starts loads
  // only when that network is enabled.
  return isReadyToShowVanduAd_RewardedVideo;
}

void TheAdsManager::WatchRewardedVideo(std::string_view _rewaredID) {
  if (bADMOB) {
    if (m_RewardedVideoAdmob && m_RewardedVideoAdmob->IsLoaded()) {
      // The identifier is stored before Show because HandleRewardEarned reads it later. The
      // cooldown does not hold back a video the player asked for, but watching one starts it,
      // which delays the next interstitial.
      strIDRewaredVideo = std::string(_rewaredID);
      m_RewardedVideoAdmob->Show();
      fCountTimeAds = fTimeAdsConfig;
      return;
    }
    RequestRewardedVideo();
  }
  if (bVANDU_ADS && isReadyToShowVanduAd_RewardedVideo) {
    strIDRewaredVideo = std::string(_rewaredID);
    isReadyToShowVanduAd_RewardedVideo = false;
    SecondaryAdNetwork::Show(strVanduRewaredPlacementId(), this);
    // Posted by hand, as OnAdsShowStart is empty; for the primary video the OnAdOpening handler
    // does this.
    PostAdsEvent_OnAdsOpened();
    fCountTimeAds = fTimeAdsConfig;
  }
}

void TheAdsManager::HandleRewardEarned() {
  StartRoutine(IeVideoAdsSeccefull(strIDRewaredVideo));
}

void TheAdsManager::HandleRewardedClosed() {
  RequestRewardedVideo();
  PostMyGameEvent_OnAdsClosed();
}

// Secondary network.

void TheAdsManager::RetryVanduAds() {
  // One wait at a time: a retry per failure would double the requests every second, as
  // each retry loads both placements and each failure asks for another retry.
  if (gameObject().engine().routines().IsRunning(vanduLoad_)) return;
  vanduLoad_ = StartRoutine(ieLoadVanduAds(1));
}

eng::Routine TheAdsManager::ieLoadVanduAds(float _time) {
  co_await eng::WaitForSecondsRealtime{_time};
  vanduLoad_ = 0;  // a failure reported from here asks for the next retry
  // Only the placements that are not ready are requested. After an interstitial was shown while a
  // video is still loaded, just the interstitial is loaded again.
  if (!isReadyToShowVanduAd_Intersitial)
    SecondaryAdNetwork::Load(strVanduIntersitialPlacementId(), this);
  if (!isReadyToShowVanduAd_RewardedVideo)
    SecondaryAdNetwork::Load(strVanduRewaredPlacementId(), this);
}

void TheAdsManager::OnAdsAdLoaded(std::string_view placementId) {
  if (placementId == strVanduIntersitialPlacementId()) isReadyToShowVanduAd_Intersitial = true;
  if (placementId == strVanduRewaredPlacementId()) isReadyToShowVanduAd_RewardedVideo = true;
}

void TheAdsManager::OnAdsFailedToLoad(std::string_view, SecondaryAdNetwork::LoadError,
                                      std::string_view) {
  RetryVanduAds();
}

void TheAdsManager::OnAdsShowFailure(std::string_view, SecondaryAdNetwork::ShowError,
                                     std::string_view) {
  RetryVanduAds();
}

void TheAdsManager::OnAdsShowComplete(std::string_view placementId,
                                      SecondaryAdNetwork::ShowCompletionState) {
  // Only the rewarded placement posts the closed event and pays, matching the opened event posted
  // in WatchRewardedVideo. Either placement then needs a reload, since it has been used up.
  if (placementId == strVanduRewaredPlacementId()) {
    PostMyGameEvent_OnAdsClosed();
    StartRoutine(IeVideoAdsSeccefull(strIDRewaredVideo));
  }
  RetryVanduAds();
}

// Rewards.

eng::Routine TheAdsManager::IeVideoAdsSeccefull(std::string _rewaredID) {
  // The identifier is taken by value, so the routine owns its copy across the waits; clearing
  // strIDRewaredVideo below does not change what is logged at the end.
  if (TheUIManager* ui = TheUIManager::GetInstance())
    if (ui->IsShowing(TheUIManager::POP_UP::setting)) ui->Hide(TheUIManager::POP_UP::setting, 0);
  co_await eng::WaitForSecondsRealtime{1};
  // The update event goes out only when the table paid something. The firework and the analytics
  // entry follow in either case.
  if (PayReward(_rewaredID)) TheEventManager::PostMyGameEvent_OnUpdatePlayerGem();
  strIDRewaredVideo.clear();
  co_await eng::WaitForSecondsRealtime{0.3f};
  if (const TheUnitManager* units = TheUnitManager::GetInstance())
    units->thisExplosionEffectUI.ExplosionFirework();
  if (TheFirebaseManager* analytics = TheFirebaseManager::GetInstance())
    analytics->LogWatchAd(_rewaredID);
}

bool TheAdsManager::PayReward(std::string_view _rewaredID) {
  TheDataManager* data = TheDataManager::GetInstance();
  for (const Payout& payout : kPayouts) {
    // For example, "shop_combo_gift_2" matches the second row and adds 100 gems, 50 energy and 2
    // freeze. An empty identifier matches no row.
    if (!_rewaredID.ends_with(payout.ending)) continue;
    if (!data) return false;
    ThePlayerData& profile = data->PLAYER_DATA;
    profile.iPlayerGold += payout.gold;
    profile.iPlayerGem += payout.gems;
    profile.iPlayerEnergy += payout.energy;
    // The array index is cast to POWER_UP, so the columns of kPayouts must stay in the order of
    // that enum's values.
    for (size_t i = 0; i < payout.powerUps.size(); ++i)
      if (payout.powerUps[i] > 0)
        profile.thisPowerupData.Get(POWER_UP(i)).iValue += payout.powerUps[i];
    return true;
  }
  // The doubled gift posts its own currency change through the victory screen.
  if (_rewaredID.ends_with(kDoubledGift) && PayDoubledGift) PayDoubledGift();
  return false;
}

// Events.

void TheAdsManager::PostMyGameEvent_OnAdsClosed() {
  OnAdsClosed.Post();
}
void TheAdsManager::PostAdsEvent_OnAdsOpened() {
  OnAdsOpened.Post();
}
void TheAdsManager::PostAdsEvent_OnVideoRewardedAdsLoaded() {
  OnVideoRewardedAdsLoaded.Post();
}
void TheAdsManager::PostAdsEvent_OnLoadedAdsSuccess() {
  OnLoadedAdsSuccess.Post();
}

void TheAdsManager::HandleAudioOnAdsOpened() {
  // Looked up on each event, so the audio manager may be created later than this one or be absent.
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) audio->HandleAdsOpened();
}

void TheAdsManager::HandleAudioOnAdsClosed() {
  if (TheAudioManager* audio = TheAudioManager::GetInstance()) audio->HandleAdsClosed();
}
