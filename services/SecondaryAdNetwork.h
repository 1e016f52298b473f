#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Fields.h"
#include "engine/Life.h"

// The secondary ad network's client, as far as the game uses it: initialisation with the
// game identifier, and placements loaded and shown by name through listeners. This build
// serves its test ads from LocalAdNetwork (settings under "/ads/secondary/") on the
// AdCard; a mobile build links the network's own library behind this same header.
//
// Its placements are "Interstitial_Android" (closable after a few seconds) and
// "Rewarded_Android" (a video that cannot be skipped). A loaded placement is used up by
// showing it. Listener calls arrive on the main thread, and never after the listener has
// been destroyed.
class SecondaryAdNetwork {
 public:
  static constexpr std::string_view kName = "secondary";
  static constexpr std::string_view kInterstitialPlacement = "Interstitial_Android";
  static constexpr std::string_view kRewardedPlacement = "Rewarded_Android";
  static constexpr float kDefaultLoadSeconds = 1;

  enum class InitializationError : int32_t { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT };
  enum class LoadError : int32_t {
    UNKNOWN,
    INITIALIZE_FAILED,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    NO_FILL
  };
  enum class ShowError : int32_t {
    UNKNOWN,
    NOT_INITIALIZED,
    NOT_READY,
    ALREADY_SHOWING,
    INVALID_ARGUMENT
  };
  enum class ShowCompletionState : int32_t { SKIPPED, COMPLETED, UNKNOWN };

  // Base of the listeners: its Life tells the network whether a listener still exists. A
  // member, not a base: a listener is often a component too, with a Life of its own.
  class Listener {
   public:
    Listener() = default;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener() = default;
    std::weak_ptr<const void> listenerLife() const { return life_.lifeToken(); }

   private:
    eng::Life life_;
  };
  class InitializationListener : public virtual Listener {
   public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, std::string_view message) = 0;
  };
  class LoadListener : public virtual Listener {
   public:
    virtual void OnAdsAdLoaded(std::string_view placementId) = 0;
    virtual void OnAdsFailedToLoad(std::string_view placementId, LoadError error,
                                   std::string_view message) = 0;
  };
  class ShowListener : public virtual Listener {
   public:
    virtual void OnAdsShowFailure(std::string_view placementId, ShowError error,
                                  std::string_view message) = 0;
    virtual void OnAdsShowStart(std::string_view placementId) = 0;
    virtual void OnAdsShowClick(std::string_view placementId) = 0;
    virtual void OnAdsShowComplete(std::string_view placementId, ShowCompletionState state) = 0;
  };

  static void Initialize(std::string_view gameId, bool testMode, InitializationListener* listener);
  static bool isInitialized();
  static void Load(std::string_view placementId, LoadListener* listener);
  static void Show(std::string_view placementId, ShowListener* listener);
  // Back to a fresh process: uninitialised, nothing loaded.
  static void Reset();

  static bool isLoaded(std::string_view placementId);
  static bool isLoading(std::string_view placementId);
};

template <>
struct eng::EnumNames<SecondaryAdNetwork::ShowCompletionState> {
  static constexpr std::string_view names[] = {"SKIPPED", "COMPLETED", "UNKNOWN"};
};
