#pragma once
#include <vector>

#include "engine/Ref.h"
#include "services/TheAdsManager.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class UIButton;
}  // namespace eng

// The ladder of rewarded videos: three rows watched in order, each paying a combo gift.
class VideoRewared : public Popup {
 public:
  using REWARED_VIDEO = TheAdsManager::REWARED_VIDEO;

  struct UITrack {
    eng::Ref<eng::UIButton> buWatchAds;
    eng::Ref<eng::GameObject> imaBlack;  // dark cover over a row that cannot be watched now
    REWARED_VIDEO eRewarded = REWARED_VIDEO::combo_gift_1;

    bool isReadyToWatch() const;
    void WatchAd();
  };

  static inline eng::Ref<VideoRewared> Instance;
  REWARED_VIDEO eNextRewarded = REWARED_VIDEO::combo_gift_1;  // not saved: starts again each run
  std::vector<UITrack> LIST_UI_TRACK;

  // Builds the pop-up's contents under its root (the pop-up builder of the UI manager).
  static Popup* Build(eng::GameObject& root);
  void UpdateUIStatus();

 protected:
  void Awake() override;
  void Start() override;
};
