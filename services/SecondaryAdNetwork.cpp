/*
 * Runs ads by placement name instead of by unit object: one process-wide State records for each
 * placement whether an ad is loaded or on its way. Initialize must succeed before Load or Show
 * gets past its checks. Load asks LocalAdNetwork and records the answer, Show uses the loaded ad
 * up on the AdCard, and outcomes go to the listener passed to the call. Listeners are held as raw
 * pointers, each guarded by its life token.
 */
#include "services/SecondaryAdNetwork.h"

#include <map>
#include <utility>

#include "services/AdCard.h"
#include "services/LocalAdNetwork.h"

namespace {

struct Placement {
  bool loaded = false;
  // The server that is loading it: a load in flight ends with its server (end of a run).
  std::weak_ptr<const void> loadingOn;
  bool loading() const { return !loadingOn.expired(); }
};

struct State {
  bool initialized = false;
  // std::less<> allows a lookup by string_view without building a string first.
  std::map<std::string, Placement, std::less<>> placements;
};

State& Network() {
  static State state;
  return state;
}

bool Known(std::string_view placementId) {
  return placementId == SecondaryAdNetwork::kInterstitialPlacement ||
         placementId == SecondaryAdNetwork::kRewardedPlacement;
}

// Null for a placement that has never been requested. The pointer survives later insertions, as
// map nodes do not move, but not a Reset.
Placement* Find(std::string_view placementId) {
  auto& placements = Network().placements;
  auto it = placements.find(placementId);
  return it == placements.end() ? nullptr : &it->second;
}

}  // namespace

void SecondaryAdNetwork::Initialize(std::string_view gameId, bool /*testMode*/,
                                    InitializationListener* listener) {
  State& s = Network();
  // An empty id leaves an earlier successful initialisation in force.
  if (gameId.empty()) {
    if (listener)
      listener->OnInitializationFailed(InitializationError::INVALID_ARGUMENT, "no game id");
    return;
  }
  // Every ad of this build is a test ad, so test mode changes nothing here.
  s.initialized = true;
  if (listener) listener->OnInitializationComplete();
}

bool SecondaryAdNetwork::isInitialized() {
  return Network().initialized;
}

void SecondaryAdNetwork::Reset() {
  Network() = State();
}

bool SecondaryAdNetwork::isLoaded(std::string_view placementId) {
  const Placement* p = Find(placementId);
  return p && p->loaded;
}

bool SecondaryAdNetwork::isLoading(std::string_view placementId) {
  const Placement* p = Find(placementId);
  return p && p->loading();
}

void SecondaryAdNetwork::Load(std::string_view placementId, LoadListener* listener) {
  // Without a listener there is neither a receiver nor a life token to tie the load to, so the
  // request is dropped.
  if (!listener) return;
  if (!Network().initialized || !Known(placementId)) {
    listener->OnAdsFailedToLoad(
        placementId,
        Network().initialized ? LoadError::INVALID_ARGUMENT : LoadError::INITIALIZE_FAILED,
        "cannot load this placement");
    return;
  }
  Placement& p = Network().placements[std::string(placementId)];
  // One load per placement at a time: a repeated request joins the one in flight.
  if (p.loading()) return;
  LocalAdNetwork& server = LocalAdNetwork::Get();
  // Marks the placement as loading for as long as this server lives; if the server goes without
  // answering, loading() turns false by itself.
  p.loadingOn = server.lifeToken();
  server.Load(std::string(kName), kDefaultLoadSeconds, listener->listenerLife(),
              [listener, id = std::string(placementId)](bool filled) {
                // Looked up afresh instead of capturing the reference, since Reset may have
                // replaced the map during the wait.
                Placement& q = Network().placements[id];
                // Cleared before the listener is told, so that it can start a new Load from inside
                // its callback.
                q.loadingOn.reset();
                // A failed reload does not take away an ad that was loaded before.
                q.loaded = q.loaded || filled;
                if (filled)
                  listener->OnAdsAdLoaded(id);
                else
                  listener->OnAdsFailedToLoad(id, LoadError::NO_FILL, "no fill");
              });
}

void SecondaryAdNetwork::Show(std::string_view placementId, ShowListener* listener) {
  if (!listener) return;
  if (!Network().initialized) {
    listener->OnAdsShowFailure(placementId, ShowError::NOT_INITIALIZED, "not initialised");
    return;
  }
  Placement* p = Find(placementId);
  if (!p || !p->loaded) {
    listener->OnAdsShowFailure(placementId, ShowError::NOT_READY, "placement not loaded");
    return;
  }
  AdCard& card = AdCard::Get();
  // Tested before the loaded flag is cleared, so a refusal because of another ad leaves this one
  // available.
  if (card.isShowing()) {
    listener->OnAdsShowFailure(placementId, ShowError::ALREADY_SHOWING, "another ad is showing");
    return;
  }
  p->loaded = false;  // used up by showing
  // The callbacks run after this call, when the caller's string_view may no longer be valid, so
  // they carry their own copy.
  const std::string id(placementId);
  // Only a weak hold: it does not keep the listener alive, and each callback checks it before
  // using the raw pointer.
  std::weak_ptr<const void> life = listener->listenerLife();
  AdCard::Request request;
  request.kind =
      placementId == kRewardedPlacement ? AdCard::KIND::rewarded : AdCard::KIND::interstitial;
  request.network = "Secondary network";
  request.unit = id;
  request.skippable = false;
  request.onOpened = [listener, life, id] {
    if (!life.expired()) listener->OnAdsShowStart(id);
  };
  request.onClosed = [listener, life, id](bool completed) {
    if (life.expired()) return;
    listener->OnAdsShowComplete(
        id, completed ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED);
  };
  card.Show(std::move(request));
}
