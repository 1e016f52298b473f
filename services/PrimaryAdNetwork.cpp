#include "services/PrimaryAdNetwork.h"

#include <utility>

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
void Notify(const std::weak_ptr<const void>& life, Unit* unit, std::function<void()> Unit::*event) {
  if (life.expired()) return;
  if (auto fn = unit->*event) fn();
}

}  // namespace

void PrimaryAdNetwork::Initialize(const std::function<void()>& onComplete) {
  initialized = true;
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
  if (loading_ || loaded_) return;
  loading_ = true;
  LocalAdNetwork::Get().Load(std::string(kName), kDefaultLoadSeconds, life_, [this](bool filled) {
    loading_ = false;
    loaded_ = filled;
  });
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
  if (loading_ || loaded_) return;
  loading_ = true;
  LocalAdNetwork::Get().Load(std::string(kName), kDefaultLoadSeconds, life_, [this](bool filled) {
    loading_ = false;
    loaded_ = filled;
  });
}

void PrimaryAdNetwork::InterstitialAd::Show() {
  if (!loaded_) return;
  std::weak_ptr<const void> life = life_;
  AdCard::Request request;
  request.kind = AdCard::KIND::interstitial;
  request.network = "Primary network";
  request.unit = unitId_;
  request.onOpened = [this, life] { Notify(life, this, &InterstitialAd::OnAdOpening); };
  request.onClosed = [this, life](bool) { Notify(life, this, &InterstitialAd::OnAdClosed); };
  loaded_ = false;  // used up by showing
  if (!AdCard::Get().Show(std::move(request)) && !life.expired()) loaded_ = true;
}

// Rewarded video.

PrimaryAdNetwork::RewardedAd::RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

void PrimaryAdNetwork::RewardedAd::LoadAd() {
  if (loading_ || loaded_) return;
  loading_ = true;
  std::weak_ptr<const void> life = life_;
  LocalAdNetwork::Get().Load(std::string(kName), kDefaultLoadSeconds, life_,
                             [this, life](bool filled) {
                               loading_ = false;
                               loaded_ = filled;
                               if (filled) Notify(life, this, &RewardedAd::OnAdLoaded);
                             });
}

void PrimaryAdNetwork::RewardedAd::Show() {
  if (!loaded_) return;
  std::weak_ptr<const void> life = life_;
  AdCard::Request request;
  request.kind = AdCard::KIND::rewarded;
  request.network = "Primary network";
  request.unit = unitId_;
  request.skippable = true;
  request.onOpened = [this, life] { Notify(life, this, &RewardedAd::OnAdOpening); };
  request.onFinished = [this, life] { Notify(life, this, &RewardedAd::OnUserEarnedReward); };
  request.onClosed = [this, life](bool) { Notify(life, this, &RewardedAd::OnAdClosed); };
  loaded_ = false;  // used up by showing
  if (!AdCard::Get().Show(std::move(request)) && !life.expired()) loaded_ = true;
}
