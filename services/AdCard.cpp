/*
 * Runs a single full-screen ad card that counts down in unscaled time and reports back through the
 * callbacks of its Request. Get creates the hidden card on first use; Show stores a request and
 * starts the countdown, Update advances it, and Finish hides the card and calls onClosed. An
 * interstitial stays up after its countdown until Close, while a rewarded video finishes from
 * Update. Refresh derives the countdown text, the bar and the close button from the shared state.
 */
#include "services/AdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/UiLayout.h"

namespace {

constexpr eng::Color kCardBackdrop = eng::Color::Rgb(6, 8, 10, 240);
constexpr eng::Color kVideo = eng::Color::Rgb(24, 30, 36);
constexpr eng::Color kProgress = eng::Color::Rgb(232, 178, 64);

// A minute at most: a card that never offers its close button would hold the game.
float SettingSeconds(std::string_view pointer, float fallback) {
  return float(std::clamp(eng::Settings::GetNumber(pointer, fallback), 0.0, 60.0));
}

}  // namespace

AdCard& AdCard::Get() {
  if (AdCard* card = instance_.get()) return *card;
  eng::Engine& engine = eng::Engine::Get();
  eng::GameObject* root = UiLayout::Object("AdCard", nullptr, UiLayout::Fill());
  engine.DontDestroyOnLoad(root);
  root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;
  AdCard* card = root->AddComponent<AdCard>();
  // Must run before the card is handed out: Show uses the objects made here without checking them
  // for null.
  card->Build();
  instance_ = card;
  return *card;
}

void AdCard::Build() {
  screen_ = UiLayout::Object("Screen", &gameObject(), UiLayout::Fill());
  screen_->SetActive(false);
  UiLayout::Backdrop(screen_, kCardBackdrop);
  eng::UIImage* panel =
      UiLayout::Panel("Panel", screen_, UiLayout::At({0.5f, 0.5f}, {}, {1600, 920}));
  eng::GameObject* p = &panel->gameObject();
  txtTitle_ = UiLayout::Text("txtTitle", p, UiLayout::At({0.5f, 1}, {0, -70}, {1200, 90}), "", 64,
                             UiLayout::kTitle);
  eng::UIImage* video =
      UiLayout::Panel("imaVideo", p, UiLayout::At({0.5f, 0.5f}, {0, 10}, {1400, 560}), kVideo);
  txtSponsor_ = UiLayout::Text("txtSponsor", &video->gameObject(), UiLayout::Fill(40), "", 56);
  eng::UIImage* track =
      UiLayout::Panel("imaTrack", p, UiLayout::At({0.5f, 0}, {0, 170}, {1400, 24}), kVideo);
  track->cornerRadius = 0;
  track->outlineWidth = 0;
  imaProgress_ =
      UiLayout::Panel("imaProgress", p, UiLayout::At({0.5f, 0}, {0, 170}, {1400, 24}), kProgress);
  imaProgress_->cornerRadius = 0;
  imaProgress_->outlineWidth = 0;
  imaProgress_->fillAmount = 0;
  txtCountdown_ =
      UiLayout::Text("txtCountdown", p, UiLayout::At({0.5f, 0}, {0, 90}, {1200, 80}), "", 48);
  // The same round close button as every pop-up's.
  buClose_ = UiLayout::IconButton("buClose", p, UiLayout::At({1, 1}, {-30, -30}, {110, 110}),
                                  {"ui/close.svg"});
  eng::RectTransform* rt = buClose_->gameObject().GetComponent<eng::RectTransform>();
  rt->pivot = {1, 1};
  buClose_->onClick.Add([this] { Close(); });
}

bool AdCard::Show(Request request) {
  if (showing_) return false;
  request_ = std::move(request);
  duration_ = request_.kind == KIND::rewarded
                  ? SettingSeconds("/ads/card/rewardedSeconds", kDefaultRewardedSeconds)
                  : SettingSeconds("/ads/card/closeAfterSeconds", kDefaultCloseAfterSeconds);
  // Set before Refresh, which reads remaining_ and showing_ through canClose to decide whether the
  // close button shows.
  remaining_ = duration_;
  showing_ = true;
  txtTitle_->text = request_.kind == KIND::rewarded ? "Rewarded video" : "Advertisement";
  txtSponsor_->text = request_.network + " test ad\n" + request_.unit;
  screen_->SetActive(true);
  Refresh();
  // Copied: the handler may replace the unit that asked for this ad.
  if (auto opened = request_.onOpened) opened();
  return true;
}

bool AdCard::canClose() const {
  if (!showing_) return false;
  if (request_.kind == KIND::interstitial) return remaining_ <= 0;
  return request_.skippable;
}

void AdCard::Close() {
  if (!canClose()) return;
  // An interstitial can only be closed once its wait is over; a video only before its end.
  Finish(request_.kind == KIND::interstitial);
}

void AdCard::Update() {
  if (!showing_ || remaining_ <= 0) return;
  const float step = eng::Time::unscaledDeltaTime();
  // With steps of 0.02 s, 0.009 s left is under half a step and counts as 0, so the end does not
  // wait for one more frame.
  remaining_ -= step;
  // An end that falls within this frame is this frame's, whatever the rounding of the steps.
  if (remaining_ < step / 2) remaining_ = 0;
  if (remaining_ > 0) {
    Refresh();
    return;
  }
  // This last refresh at zero brings out the close button; later updates return at the top because
  // remaining_ is 0.
  if (request_.kind == KIND::interstitial) {
    Refresh();
    return;
  }
  // Runs before onClosed and while the card still counts as showing, so a Show made inside it
  // returns false.
  if (auto finished = request_.onFinished) finished();
  Finish(true);
}

void AdCard::Finish(bool completed) {
  showing_ = false;
  remaining_ = 0;
  screen_->SetActive(false);
  // The request is moved out and the state cleared before onClosed runs, so the handler may call
  // Show for the next ad without its request being wiped here.
  Request done = std::move(request_);
  request_ = {};
  if (done.onClosed) done.onClosed(completed);
}

void AdCard::Refresh() {
  // Rounds up: 4.2 s left of 5 reads as 5, with the bar at 1 - 4.2 / 5 = 0.16. A zero duration
  // gives a full bar instead of a division by zero.
  const int seconds = int(std::ceil(remaining_));
  if (request_.kind == KIND::rewarded)
    txtCountdown_->text = "Reward in " + std::to_string(seconds) + " s";
  else
    txtCountdown_->text = remaining_ > 0 ? "Close in " + std::to_string(seconds) + " s" : "";
  imaProgress_->fillAmount = duration_ > 0 ? 1 - remaining_ / duration_ : 1;
  buClose_->gameObject().SetActive(canClose());
}
