/*
 * Turns the units' load and show calls into requests to LocalAdNetwork and AdCard. LoadUnit drives
 * a unit's loading and loaded flags, Show uses the loaded flag up, and Notify passes the card's
 * events on to the unit's callbacks. Initialisation state and test devices are shared by the whole
 * process until Reset; the units keep their own state and do not consult either.
 */
#include "services/PrimaryAdNetwork.h"

#include <utility>

#include "engine/Ref.h"
#include "services/AdCard.h"
#include "services/LocalAdNetwork.h"

namespace {

bool initialized = false;
std::vector<std::string>& TestDevices() {
  static std::vector<std::string> ids;
  return ids;
}

// Calls a unit's callback only while the unit lives, on a copy: the handler may replace
// the unit it belongs to.
template <class Unit>
void Notify(const eng::Ref<Unit>& unit, std::function<void()> Unit::*event) {
  if (Unit* u = unit.get())
    if (auto fn = u->*event) fn();
}

// Asks the server for a fill: loading until it answers, then loaded if it filled, and
// then() on a fill. The server skips the answer once the unit is gone.
void LoadUnit(const eng::Life& unit, bool& loading, bool& loaded,
              std::function<void()> then = nullptr) {
  // A unit already loading or loaded ignores the request, and then is not called for it.
  if (loading || loaded) return;
  loading = true;
  // The callback holds references to the unit's own flags. They stay valid because the life token
  // passed along belongs to that same unit, so both flags must be its members.
  LocalAdNetwork::Get().Load(std::string(PrimaryAdNetwork::kName),
                             PrimaryAdNetwork::kDefaultLoadSeconds, unit.lifeToken(),
                             [&loading, &loaded, then = std::move(then)](bool filled) {
                               // Both flags are settled before then() runs, so a handler can show
                               // the unit at once. Nothing touches them afterwards, because the
                               // handler may destroy the unit.
                               loading = false;
                               loaded = filled;
                               if (filled && then) then();
                             });
}

}  // namespace

void PrimaryAdNetwork::Initialize(const std::function<void()>& onComplete) {
  initialized = true;
  // Called before Initialize returns, so the caller must be ready for it by then.
  if (onComplete) onComplete();
}

bool PrimaryAdNetwork::isInitialized() {
  return initialized;
}

void PrimaryAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
  TestDevices() = std::move(ids);
}

const std::vector<std::string>& PrimaryAdNetwork::testDeviceIds() {
  return TestDevices();
}

void PrimaryAdNetwork::Reset() {
  initialized = false;
  TestDevices().clear();
}

// Banner.

PrimaryAdNetwork::BannerView::BannerView(std::string unitId, AdSize size, AdPosition)
    : unitId_(std::move(unitId)), size_(size) {}

void PrimaryAdNetwork::BannerView::LoadAd() {
  LoadUnit(*this, loading_, loaded_);
}

void PrimaryAdNetwork::BannerView::Show() {
  visible_ = true;
}

void PrimaryAdNetwork::BannerView::Hide() {
  visible_ = false;
}

// Interstitial.

PrimaryAdNetwork::InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

void PrimaryAdNetwork::InterstitialAd::LoadAd() {
  LoadUnit(*this, loading_, loaded_);
}

void PrimaryAdNetwork::InterstitialAd::Show() {
  if (!loaded_) return;
  // The card keeps these callbacks after Show has returned; going through a Ref lets them find out
  // that the unit is gone.
  eng::Ref<InterstitialAd> self = this;
  AdCard::Request request;
  request.kind = AdCard::KIND::interstitial;
  request.network = "Primary network";
  request.unit = unitId_;
  request.onOpened = [self] { Notify(self, &InterstitialAd::OnAdOpening); };
  request.onClosed = [self](bool) { Notify(self, &InterstitialAd::OnAdClosed); };
  loaded_ = false;  // used up by showing
  // A refused request gives the ad back, so it can be shown later. self is tested first because
  // the unit may no longer exist at this point.
  if (!AdCard::Get().Show(std::move(request)) && self) loaded_ = true;
}

// Rewarded video.

PrimaryAdNetwork::RewardedAd::RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

void PrimaryAdNetwork::RewardedAd::LoadAd() {
  eng::Ref<RewardedAd> self = this;
  // OnAdLoaded follows a fill only; after a failed load the unit is simply not loaded and LoadAd
  // may be called again.
  LoadUnit(*this, loading_, loaded_, [self] { Notify(self, &RewardedAd::OnAdLoaded); });
}

void PrimaryAdNetwork::RewardedAd::Show() {
  if (!loaded_) return;
  eng::Ref<RewardedAd> self = this;
  AdCard::Request request;
  request.kind = AdCard::KIND::rewarded;
  request.network = "Primary network";
  request.unit = unitId_;
  request.skippable = true;
  request.onOpened = [self] { Notify(self, &RewardedAd::OnAdOpening); };
  // The reward hangs on the video finishing, not on the card closing, so the flag passed to
  // onClosed can be ignored.
  request.onFinished = [self] { Notify(self, &RewardedAd::OnUserEarnedReward); };
  request.onClosed = [self](bool) { Notify(self, &RewardedAd::OnAdClosed); };
  loaded_ = false;  // used up by showing
  if (!AdCard::Get().Show(std::move(request)) && self) loaded_ = true;
}
