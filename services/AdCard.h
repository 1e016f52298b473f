#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "ui/TheUIManager.h"

namespace eng {
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace eng

// The full-screen advertisement of the local ad networks: a card on its own canvas above
// every other (the global UI canvas included), taking every click while it is up. An
// interstitial offers its close button after a few seconds; a rewarded video counts down
// and finishes by itself when the countdown reaches zero. Times are real seconds, so the
// card runs while the game is paused.
//
// Objects, for scripts that click by path:
//   AdCard/Screen                the visible card (inactive while no ad shows)
//   AdCard/Screen/Panel/buClose  the close button
class AdCard : public eng::Component {
 public:
  enum class KIND : int32_t { interstitial, rewarded };

  static constexpr int kSortingOrder = TheUIManager::kCanvasSortingOrder + 1000;
  static constexpr float kDefaultCloseAfterSeconds = 5;
  static constexpr float kDefaultRewardedSeconds = 15;

  struct Request {
    KIND kind = KIND::interstitial;
    std::string network;  // shown on the card
    std::string unit;     // unit or placement identifier, shown on the card
    // Rewarded only: whether the viewer may close it before the end.
    bool skippable = true;
    std::function<void()> onOpened;
    std::function<void()> onFinished;  // rewarded: the countdown ran to the end
    // completed: a rewarded video ran to the end, or an interstitial was closed normally.
    std::function<void(bool completed)> onClosed;
  };

  // The card of the current engine, created (kept across scene loads) on first use.
  static AdCard& Get();
  // The card if one has been created, else nullptr.
  static AdCard* Current() { return instance_.get(); }

  // False when another ad is up: only one shows at a time.
  bool Show(Request request);
  // The close button: ends the ad; a rewarded video closed before its end is not completed.
  void Close();

  bool isShowing() const { return showing_; }
  KIND kind() const { return request_.kind; }
  const std::string& network() const { return request_.network; }
  // Seconds until the close button shows (interstitial) or the video ends (rewarded).
  float remaining() const { return remaining_; }
  bool canClose() const;

 protected:
  void Update() override;

 private:
  void Build();
  void Finish(bool completed);
  void Refresh();

  static inline eng::Ref<AdCard> instance_;

  Request request_;
  bool showing_ = false;
  float duration_ = 0;
  float remaining_ = 0;
  eng::GameObject* screen_ = nullptr;
  eng::UIText* txtTitle_ = nullptr;
  eng::UIText* txtSponsor_ = nullptr;
  eng::UIText* txtCountdown_ = nullptr;
  eng::UIImage* imaProgress_ = nullptr;
  eng::UIButton* buClose_ = nullptr;
};

template <>
struct eng::EnumNames<AdCard::KIND> {
  static constexpr std::string_view names[] = {"interstitial", "rewarded"};
};
