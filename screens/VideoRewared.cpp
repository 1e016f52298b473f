/*
 * Builds a pop-up of three video rows that are watched in turn. Build fills LIST_UI_TRACK from
 * kRows; Start hooks up the row buttons and starts a repeating refresh that covers the rows that
 * cannot be watched now. The rows share one position, eNextRewarded, which WatchAd moves on and
 * isReadyToWatch compares with the row's own reward. The reward is only named to the ads manager
 * here, not paid.
 */
#include "screens/VideoRewared.h"

#include "audio/TheAudioManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "screens/MenuKit.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {

// The reward value is what goes to the ads manager; title and prize are only text on the screen,
// so a changed payout needs its prize text changed by hand.
struct Row {
  VideoRewared::REWARED_VIDEO reward;
  const char* title;
  const char* prize;
};
constexpr Row kRows[] = {
    {VideoRewared::REWARED_VIDEO::combo_gift_1, "VIDEO 1", "100 gold and 2 Big Bombs"},
    {VideoRewared::REWARED_VIDEO::combo_gift_2, "VIDEO 2",
     "100 gems, 50 energy and 2 Deep Freezes"},
    {VideoRewared::REWARED_VIDEO::combo_gift_3, "VIDEO 3",
     "100 energy, 150 gold, 150 gems, 2 Hell Fires and 2 Field Repairs"},
};

void PlayClick() {
  TheAudioManager::SoundManager::Play(TheAudioManager::SoundManager::SOUND::ui_click);
}

}  // namespace

// With no live pop-up instance a row counts as not ready, so it stays covered.
bool VideoRewared::UITrack::isReadyToWatch() const {
  VideoRewared* v = Instance.get();
  return v && eRewarded == v->eNextRewarded;
}

void VideoRewared::UITrack::WatchAd() {
  PlayClick();
  TheAdsManager* ads = TheAdsManager::Instance.get();
  VideoRewared* v = Instance.get();
  // Leaves before the ladder moves, so a press while no video is ready does not use up a step.
  if (!ads || !v || !ads->isReadyRewardedVideoAd()) return;
  ads->WatchRewardedVideo(eng::EnumName(eRewarded));
  // The ladder moves on as the video starts, watched to the end or not.
  v->eNextRewarded = REWARED_VIDEO(int(v->eNextRewarded) + 1);
}

void VideoRewared::Awake() {
  if (!Instance) Instance = this;
}

void VideoRewared::Start() {
  Popup::Start();
  // The handlers keep an index, not a pointer, so they stay good if the vector moves its elements.
  // The rows must already be in the list, since Start visits them once.
  for (size_t i = 0; i < LIST_UI_TRACK.size(); ++i)
    if (eng::UIButton* b = LIST_UI_TRACK[i].buWatchAds.get())
      b->onClick.Add([this, i] { LIST_UI_TRACK[i].WatchAd(); });
  InvokeRepeating("UpdateUIStatus", 0.1f, 1.f, [this] { UpdateUIStatus(); });
}

void VideoRewared::UpdateUIStatus() {
  TheAdsManager* ads = TheAdsManager::Instance.get();
  // Asked once for the whole pass. The rewards in kRows differ, so at most one row is uncovered,
  // and none while no video is ready.
  bool ready = ads && ads->isReadyRewardedVideoAd();
  for (UITrack& t : LIST_UI_TRACK)
    if (eng::GameObject* cover = t.imaBlack.get()) cover->SetActive(!(t.isReadyToWatch() && ready));
}

Popup* VideoRewared::Build(eng::GameObject& root) {
  auto [popup, frame] = PopupFrame::Create<VideoRewared>(root, TheUIManager::POP_UP::video_rewarded,
                                                         "FREE GIFTS", {1600, 800});
  float rowHeight = 170, top = -40;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& r = kRows[i];
    // y is the row's top edge. With a step of 170 + 24 = 194 the tops are -40, -234 and -428, and
    // the positions half a row lower are -125, -319 and -513.
    float y = top - float(i) * (rowHeight + 24);
    eng::GameObject* row = &UiLayout::Panel("Row" + std::to_string(i + 1), frame.content,
                                            {.anchorMin = {0.5f, 1},
                                             .anchorMax = {0.5f, 1},
                                             .position = {0, y - rowHeight / 2},
                                             .size = {1460, rowHeight}},
                                            UiLayout::kPanelInner)
                                ->gameObject();
    UiLayout::Image("imaIcon", row, UiLayout::At({0, 0.5f}, {100, 0}, {120, 120}),
                    {"ui/video.svg"});
    UiLayout::Text(
        "txtTitle", row,
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {620, 36}, .size = {860, 60}},
        r.title, 44, UiLayout::kTitle);
    UiLayout::Text(
        "txtPrize", row,
        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {620, -30}, .size = {860, 80}},
        r.prize, 32, UiLayout::kText, false);
    eng::UIButton* watch =
        MenuKit::Button("buWatchAds", row, UiLayout::At({1, 0.5f}, {-170, 0}, {280, 110}), "WATCH",
                        {"ui/play.svg"});
    if (eng::UIText* label = MenuKit::Label(watch)) label->fontSize = 36;
    eng::UIImage* cover =
        UiLayout::Panel("imaBlack", row, UiLayout::Fill(), eng::Color::Rgb(10, 12, 10, 190));
    cover->raycastTarget = true;  // a covered row cannot be pressed
    UiLayout::Image("imaLock", &cover->gameObject(), UiLayout::At({1, 0.5f}, {-360, 0}, {80, 80}),
                    {"ui/lock.svg"});
    popup->LIST_UI_TRACK.push_back({watch, &cover->gameObject(), r.reward});
  }
  return popup;
}
