#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MySingleton.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace eng {
class Camera;
class Canvas;
class GameObject;
class UIText;
}  // namespace eng
class Popup;

// Owner of every pop-up and of every scene change. Lives on the persistent root object
// "TheUIManager", which is also the global UI canvas (drawn above every scene canvas).
// Each pop-up is an inactive child built once at creation, named after its POP_UP value:
//   TheUIManager/Popups/<name>               e.g. TheUIManager/Popups/shop
//   TheUIManager/Popups/<name>/Panel/buBack  the close button of a framed pop-up
// Pop-ups are shown and hidden, never destroyed.
class TheUIManager : public MySingleton<TheUIManager> {
 public:
  enum class POP_UP : int32_t {
    shop,
    setting,
    pause,
    gameover,
    victory,
    tutorial,
    video_rewarded,
    daily_gift,
    about_us,
    rate_us,
    note,
    loading,
    level_info,
    watch_ad,
    loading_scene,
    saving,
    lost_internet,
    hint,
    show_gift
  };

  // Changes scenes behind the loading fade. Runs inside the manager's per-frame hook and
  // routines, so it survives the scene changes it makes.
  class MySceneManager {
   public:
    enum class SCENE : int32_t {
      MainMenu,
      Complete,
      DailyGift,
      Gameplay,
      LevelSelection,
      Units,
      Upgrade,
      Mission
    };

    explicit MySceneManager(TheUIManager& owner) : owner_(owner) {}

    float fCountTime = 0;  // minimum loading time left
    SCENE eCurrentScene = SCENE::MainMenu;
    bool isLoadingScene = false;

    // Ignored while a load runs; resets the time scale to 1.
    void OpenScene(SCENE _eScene);
    // Back key and the minimum-loading-time count; once a frame.
    void Update();

   private:
    eng::Routine LoadScene(SCENE _eScene);
    TheUIManager& owner_;
    int loads_ = 0;  // tells a finished load's fade-out that a newer load took over
  };
  using SCENE = MySceneManager::SCENE;

  // Builds the contents of one pop-up under its (inactive) root object and returns the
  // pop-up's component. Screens register theirs before the manager is created; a pop-up
  // without one gets the shared frame and a plain Popup.
  using PopupBuilder = std::function<Popup*(eng::GameObject& root)>;
  static void SetPopupBuilder(POP_UP _popup, PopupBuilder builder);

  static constexpr int kCanvasSortingOrder = 10000;
  static constexpr float kMinimumLoadingTime = 1;  // seconds, counted in fixed steps
  static constexpr std::string_view kProductName = "Redoubt";

  TheUIManager();
  ~TheUIManager() override;

  MySceneManager SCENE_MANAGER{*this};
  eng::Ref<eng::Canvas> thisCanvas;
  bool IS_SHOWING = false;
  std::vector<eng::Ref<Popup>> LIST_POP_UP;  // one per POP_UP value, in value order
  std::vector<eng::Ref<Popup>> LIST_SHOWING_POPUP;
  float count = 0;

  void Show(POP_UP _popup);
  void Show(POP_UP _popup, float _delay);  // after _delay real seconds
  // Lands after fTimeDelay real seconds, and never in the frame it is asked for.
  void Hide(POP_UP _popup, float fTimeDelay);
  // Every pop-up but rate_us and loading; posts OnHidePopup once.
  void HideAll();
  bool IsShowing() const;  // any pop-up but loading
  bool IsShowing(POP_UP _popup) const;
  Popup* GetPopup(POP_UP _popup) const;
  void Showloading();
  void UpdateCameraForUICanvas();
  // The canvas is a screen overlay: only its drawing order depends on the scene.
  void UpdateCameraForUICanvas(eng::Camera* _cam);
  void SentEmail();
  void OpenLink(std::string_view _link);
  void ShowRatePopup() {}
  eng::Routine CountFPS(eng::UIText* _text);

  // The app went to the background (true) or came back.
  void OnApplicationPause(bool paused);

  // A short line at the top of the screen over everything, gone after seconds of real
  // time; it takes no taps. A newer notice replaces an older one.
  void ShowNotice(const std::string& text, float seconds);
  // The notice shown now, or empty.
  std::string NOTICE() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  eng::Routine IeShowPopup(POP_UP _popup, float _delay);
  eng::Routine IeHide(POP_UP _popup, float fTimeDelay);
  void HandleOnShowPopup();
  void HandleOnHidePopup();
  void BuildPopups();
  void ConnectDataManager();
  void BuildNotice();
  eng::Routine IeHideNotice(int serial, float seconds);
  void RemoveFromShowing(const Popup* popup);

  eng::Ref<eng::UIImage> imgNotice_;
  eng::Ref<eng::UIText> txtNotice_;
  int noticeSerial_ = 0;

  eng::WaitForSeconds _wait01{0.1f};
  eng::WaitForSeconds _wait05{0.5f};
  bool subscribed_ = false;
};

template <>
struct eng::EnumNames<TheUIManager::POP_UP> {
  static constexpr std::string_view names[] = {
      "shop",     "setting",        "pause",      "gameover", "victory",
      "tutorial", "video_rewarded", "daily_gift", "about_us", "rate_us",
      "note",     "loading",        "level_info", "watch_ad", "loading_scene",
      "saving",   "lost_internet",  "hint",       "show_gift"};
};
template <>
struct eng::EnumNames<TheUIManager::MySceneManager::SCENE> {
  static constexpr std::string_view names[] = {"MainMenu", "Complete",       "DailyGift",
                                               "Gameplay", "LevelSelection", "Units",
                                               "Upgrade",  "Mission"};
};
