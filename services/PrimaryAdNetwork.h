#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "engine/Life.h"

// The primary ad network's client, as far as the game uses it: initialisation with the
// test devices, and banner, interstitial and rewarded-video units. This build serves its
// test ads from LocalAdNetwork (settings under "/ads/primary/") on the AdCard; a mobile
// build links the network's own library behind this same header.
//
// A unit is loaded, asked whether it is loaded, and shown once: a shown unit is no longer
// loaded. Callbacks arrive on the main thread, and never from a unit that has been
// destroyed: each unit has a Life, and the server and the card reach it through a Ref.
class PrimaryAdNetwork {
 public:
  static constexpr std::string_view kName = "primary";
  static constexpr float kDefaultLoadSeconds = 2;

  enum class AdSize : int32_t { Banner, SmartBanner };
  enum class AdPosition : int32_t { Top, Bottom };

  static void Initialize(const std::function<void()>& onComplete);
  static bool isInitialized();
  // The request configuration: devices that are always served test ads.
  static void SetTestDeviceIds(std::vector<std::string> ids);
  static const std::vector<std::string>& testDeviceIds();
  // Back to a fresh process (each run starts uninitialised).
  static void Reset();

  // This build's banner is never drawn: no screen shows one.
  class BannerView : public eng::Life {
   public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void LoadAd();  // an empty request
    void Show();
    void Hide();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    AdSize size() const { return size_; }

   private:
    std::string unitId_;
    AdSize size_;
    bool loading_ = false;
    bool loaded_ = false;
    bool visible_ = false;
  };

  class InterstitialAd : public eng::Life {
   public:
    explicit InterstitialAd(std::string unitId);
    void LoadAd();
    bool IsLoaded() const { return loaded_; }
    void Show();

    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

   private:
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
  };

  class RewardedAd : public eng::Life {
   public:
    explicit RewardedAd(std::string unitId);
    void LoadAd();
    bool IsLoaded() const { return loaded_; }
    void Show();

    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLoaded;
    // The video ran to its end; a video closed before that earns nothing.
    std::function<void()> OnUserEarnedReward;

   private:
    std::string unitId_;
    bool loading_ = false;
    bool loaded_ = false;
  };
};

template <>
struct eng::EnumNames<PrimaryAdNetwork::AdSize> {
  static constexpr std::string_view names[] = {"Banner", "SmartBanner"};
};
template <>
struct eng::EnumNames<PrimaryAdNetwork::AdPosition> {
  static constexpr std::string_view names[] = {"Top", "Bottom"};
};
