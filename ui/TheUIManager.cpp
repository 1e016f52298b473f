/*
 * Owns the pop-ups, the notice bar and the scene changes, on one canvas that outlives the scenes.
 * Awake builds one inactive pop-up root per POP_UP value; Show and Hide then switch them, keep
 * LIST_SHOWING_POPUP in opening order and post events once IS_SHOWING is up to date. Scene changes
 * run as a routine that fades to black, loads, hides open pop-ups, announces the scene and fades
 * back. The loading pop-up stands apart: it is in neither the showing list nor IS_SHOWING and
 * posts no show or hide event.
 */
#include "ui/TheUIManager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/TheEventManager.h"
#include "data/TheDataManager.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UiLayout.h"

namespace {

using POP_UP = TheUIManager::POP_UP;
using SCENE = TheUIManager::SCENE;

// Created on first use, so builders can be registered before any manager exists and whatever the
// order of static initialisation.
std::map<POP_UP, TheUIManager::PopupBuilder>& Builders() {
  static std::map<POP_UP, TheUIManager::PopupBuilder> builders;
  return builders;
}

const char* Title(POP_UP p) {
  switch (p) {
    case POP_UP::shop:
      return "SHOP";
    case POP_UP::setting:
      return "SETTINGS";
    case POP_UP::pause:
      return "PAUSED";
    case POP_UP::gameover:
      return "DEFEAT";
    case POP_UP::victory:
      return "VICTORY";
    case POP_UP::tutorial:
      return "HOW TO PLAY";
    case POP_UP::video_rewarded:
      return "FREE REWARD";
    case POP_UP::daily_gift:
      return "DAILY GIFT";
    case POP_UP::about_us:
      return "ABOUT US";
    case POP_UP::rate_us:
      return "RATE US";
    case POP_UP::note:
      return "NOTE";
    case POP_UP::loading:
      return "LOADING";
    case POP_UP::level_info:
      return "LEVEL";
    case POP_UP::watch_ad:
      return "WATCH A VIDEO";
    case POP_UP::loading_scene:
      return "LOADING";
    case POP_UP::saving:
      return "SAVING...";
    case POP_UP::lost_internet:
      return "NO CONNECTION";
    case POP_UP::hint:
      return "HINT";
    case POP_UP::show_gift:
      return "GIFT";
  }
  return "";
}

// The save badge: a small corner label that neither dims the scene nor takes clicks.
Popup* BuildSaving(eng::GameObject& root) {
  eng::UIImage* badge = UiLayout::Panel("Panel", &root,
                                        {.anchorMin = {1, 0},
                                         .anchorMax = {1, 0},
                                         .position = {-40, 40},
                                         .size = {360, 90},
                                         .pivot = {1, 0}});
  badge->raycastTarget = false;
  UiLayout::Text("txtTitle", &badge->gameObject(), UiLayout::Fill(12), Title(POP_UP::saving), 44,
                 UiLayout::kText);
  return root.AddComponent<Popup>();
}

Popup* BuildFramed(eng::GameObject& root, POP_UP p) {
  PopupFrame::Parts parts = PopupFrame::Build(root, Title(p));
  auto* popup = root.AddComponent<Popup>();
  popup->buBack = parts.buBack;
  return popup;
}

}  // namespace

// Builders are read once, while Awake builds the pop-ups, so a later call does not change a
// manager already built. A second builder for the same pop-up replaces the first, and an empty one
// brings back the default.
void TheUIManager::SetPopupBuilder(POP_UP _popup, PopupBuilder builder) {
  Builders()[_popup] = std::move(builder);
}

TheUIManager::TheUIManager() = default;
TheUIManager::~TheUIManager() = default;

void TheUIManager::Awake() {
  MySingleton::Awake();
  // A duplicate stops here, with no pop-ups, hooks or automation state of its own. OnEnable and
  // OnDestroy make the same check.
  if (IsDuplicate()) return;
  eng::Engine& engine = gameObject().engine();
  engine.DontDestroyOnLoad(&gameObject());
  if (auto* rt = gameObject().GetComponent<eng::RectTransform>())
    rt->Stretch();
  else
    gameObject().AddComponent<eng::RectTransform>()->Stretch();
  thisCanvas = gameObject().GetComponent<eng::Canvas>();
  if (!thisCanvas) thisCanvas = gameObject().AddComponent<eng::Canvas>();
  thisCanvas->sortingOrder = kCanvasSortingOrder;
  BuildPopups();
  BuildNotice();
  ConnectDataManager();

  // Holds a Ref rather than this, so a query made after the manager is gone gets null.
  eng::Automation::AddState("ui", [self = eng::Ref<TheUIManager>(this)]() -> nlohmann::json {
    if (!self) return nullptr;
    nlohmann::json popups = nlohmann::json::array();
    for (const auto& p : self->LIST_SHOWING_POPUP)
      if (p && p->gameObject().activeInHierarchy()) popups.push_back(eng::EnumName(p->ePopup));
    return {{"scene", eng::EnumName(self->SCENE_MANAGER.eCurrentScene)},
            {"popups", popups},
            {"loadingScene", self->SCENE_MANAGER.isLoadingScene},
            {"notice", self->NOTICE()}};
  });
}

void TheUIManager::BuildPopups() {
  eng::GameObject* holder = UiLayout::Object("Popups", &gameObject(), UiLayout::Fill());
  LIST_POP_UP.clear();
  for (int i = 0; i < eng::EnumCount<POP_UP>(); ++i) {
    const auto kind = POP_UP(i);
    eng::GameObject* root =
        UiLayout::Object(std::string(eng::EnumName(kind)), holder, UiLayout::Fill());
    root->SetActive(false);  // before its contents, so nothing of it wakes up yet
    Popup* popup = nullptr;
    if (auto it = Builders().find(kind); it != Builders().end() && it->second)
      popup = it->second(*root);
    else if (kind == POP_UP::loading)
      popup = Loading::Build(*root);
    else if (kind == POP_UP::saving)
      popup = BuildSaving(*root);
    else
      popup = BuildFramed(*root, kind);
    // Set here for every kind, because the default builders leave ePopup unset and the lookups
    // compare it.
    if (popup) popup->ePopup = kind;
    // Added even when a builder returned null, so loops over this list have to test each entry.
    LIST_POP_UP.emplace_back(popup);
  }
}

void TheUIManager::BuildNotice() {
  // After the pop-ups, so it is drawn over them.
  eng::UIImage* panel = UiLayout::Panel("Notice", &gameObject(),
                                        {.anchorMin = {0.5f, 1},
                                         .anchorMax = {0.5f, 1},
                                         .position = {0, -24},
                                         .size = {1280, 96},
                                         .pivot = {0.5f, 1}},
                                        UiLayout::kPanelInner);
  // Lets clicks through to whatever lies under the bar.
  panel->raycastTarget = false;
  eng::UIText* text = UiLayout::Text("txtNotice", &panel->gameObject(), UiLayout::Fill(12), "", 34,
                                     UiLayout::kTitle);
  text->bestFit = true;
  text->minFontSize = 18;
  imgNotice_ = panel;
  txtNotice_ = text;
  panel->gameObject().SetActive(false);
}

void TheUIManager::ShowNotice(const std::string& text, float seconds) {
  if (!imgNotice_ || !txtNotice_) return;
  txtNotice_->text = text;
  imgNotice_->gameObject().SetActive(true);
  // Each notice takes a new serial, and only the timer holding the latest may hide the bar. With a
  // 3 s notice at 0 s and another at 2 s, the first timer wakes at 3 s, finds serial 1 is not 2
  // and leaves the bar up until 5 s.
  StartRoutine(IeHideNotice(++noticeSerial_, seconds));
}

std::string TheUIManager::NOTICE() const {
  if (!imgNotice_ || !txtNotice_ || !imgNotice_->gameObject().activeSelf()) return {};
  return txtNotice_->text;
}

eng::Routine TheUIManager::IeHideNotice(int serial, float seconds) {
  // Real time, so a notice also goes away while the game is paused.
  co_await eng::WaitForSecondsRealtime{seconds};
  if (serial == noticeSerial_ && imgNotice_) imgNotice_->gameObject().SetActive(false);
}

void TheUIManager::ConnectDataManager() {
  // The hooks look the manager up on each call instead of capturing it, and do nothing when there
  // is none.
  TheDataManager::SetUiHooks({
      [] {
        if (TheUIManager* ui = GetInstance()) ui->Show(POP_UP::saving);
      },
      [](float delay) {
        if (TheUIManager* ui = GetInstance()) ui->Hide(POP_UP::saving, delay);
      },
      [] {
        if (TheUIManager* ui = GetInstance()) ui->SCENE_MANAGER.OpenScene(SCENE::MainMenu);
      },
      [](const std::string& text, float seconds) {
        if (TheUIManager* ui = GetInstance()) ui->ShowNotice(text, seconds);
      },
  });
}

void TheUIManager::OnEnable() {
  // The flag pairs each subscription with one removal, so repeated enabling cannot register the
  // handlers twice.
  if (IsDuplicate() || subscribed_) return;
  subscribed_ = true;
  // The cast picks the overload without a camera argument, and OnDisable has to name the same one.
  TheEventManager::OnStartScene.Subscribe(
      this, static_cast<void (TheUIManager::*)()>(&TheUIManager::UpdateCameraForUICanvas));
  TheEventManager::OnShowPopup.Subscribe(this, &TheUIManager::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Subscribe(this, &TheUIManager::HandleOnHidePopup);
}

void TheUIManager::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  TheEventManager::OnStartScene.Unsubscribe(
      this, static_cast<void (TheUIManager::*)()>(&TheUIManager::UpdateCameraForUICanvas));
  TheEventManager::OnShowPopup.Unsubscribe(this, &TheUIManager::HandleOnShowPopup);
  TheEventManager::OnHidePopup.Unsubscribe(this, &TheUIManager::HandleOnHidePopup);
}

void TheUIManager::OnDestroy() {
  StopAllRoutines();
  // The hooks and the "ui" state belong to the first manager, so a duplicate being destroyed must
  // not clear them.
  if (IsDuplicate()) return;
  TheDataManager::SetUiHooks({});
  eng::Automation::RemoveState("ui");
}

void TheUIManager::Update() {
  SCENE_MANAGER.Update();
  if (eng::Input::wentToBackground()) OnApplicationPause(true);
}

void TheUIManager::HandleOnShowPopup() {
  IS_SHOWING = IsShowing();
}
void TheUIManager::HandleOnHidePopup() {
  IS_SHOWING = IsShowing();
}

void TheUIManager::Show(POP_UP _popup) {
  for (const auto& ref : LIST_POP_UP) {
    Popup* popup = ref.get();
    if (!popup || popup->ePopup != _popup) continue;
    popup->Active(true);
    popup->gameObject().SetAsLastSibling();  // draws above the other pop-ups
    // The loading pop-up leaves before the list and the event, so a back press cannot close it and
    // listeners do not count it as an open pop-up.
    if (_popup == POP_UP::loading) return;
    // A pop-up shown again while listed keeps its old place and is not added twice.
    if (std::find(LIST_SHOWING_POPUP.begin(), LIST_SHOWING_POPUP.end(), popup) ==
        LIST_SHOWING_POPUP.end())
      LIST_SHOWING_POPUP.emplace_back(popup);
    // Listeners of the event read IS_SHOWING: it holds the new value before any of them.
    IS_SHOWING = IsShowing();
    TheEventManager::PostMyGameEvent_OnShowPopup();
    return;
  }
}

void TheUIManager::Show(POP_UP _popup, float _delay) {
  StartRoutine(IeShowPopup(_popup, _delay));
}

eng::Routine TheUIManager::IeShowPopup(POP_UP _popup, float _delay) {
  co_await eng::WaitForSecondsRealtime{_delay};
  Show(_popup);
}

// Hiding goes through a routine even with a delay of 0, so callers must not expect the pop-up to
// be gone on return.
void TheUIManager::Hide(POP_UP _popup, float fTimeDelay) {
  TheUIManager* self = GetInstance();
  if (!self) return;
  self->StartRoutine(self->IeHide(_popup, fTimeDelay));
}

eng::Routine TheUIManager::IeHide(POP_UP _popup, float fTimeDelay) {
  // The wait is not cancelled by a Show in the meantime: the pop-up is hidden when the delay ends.
  co_await eng::WaitForSecondsRealtime{fTimeDelay};
  for (const auto& ref : LIST_POP_UP) {
    Popup* popup = ref.get();
    if (!popup || popup->ePopup != _popup) continue;
    popup->Active(false);
    if (_popup == POP_UP::loading) co_return;
    RemoveFromShowing(popup);
    IS_SHOWING = IsShowing();
    TheEventManager::PostMyGameEvent_OnHidePopup();
    co_return;
  }
}

void TheUIManager::RemoveFromShowing(const Popup* popup) {
  auto it = std::find(LIST_SHOWING_POPUP.begin(), LIST_SHOWING_POPUP.end(), popup);
  if (it != LIST_SHOWING_POPUP.end()) LIST_SHOWING_POPUP.erase(it);
}

// Hides all open pop-ups at once, without the routine that Hide uses, except rate_us and loading;
// the latter must stay up to cover a scene change. The hide event is posted once, even if nothing
// was open.
void TheUIManager::HideAll() {
  for (const auto& ref : LIST_POP_UP) {
    Popup* popup = ref.get();
    if (!popup || !popup->gameObject().activeInHierarchy()) continue;
    if (popup->ePopup == POP_UP::rate_us || popup->ePopup == POP_UP::loading) continue;
    popup->Active(false);
    // Dropped from the showing list too, so a later back press finds a visible pop-up.
    RemoveFromShowing(popup);
  }
  IS_SHOWING = IsShowing();
  TheEventManager::PostMyGameEvent_OnHidePopup();
}

// Asks the objects themselves rather than LIST_SHOWING_POPUP, so a pop-up switched on or off by
// other means is still counted correctly.
bool TheUIManager::IsShowing() const {
  for (const auto& ref : LIST_POP_UP) {
    const Popup* popup = ref.get();
    if (popup && popup->ePopup != POP_UP::loading && popup->gameObject().activeInHierarchy())
      return true;
  }
  return false;
}

bool TheUIManager::IsShowing(POP_UP _popup) const {
  const Popup* popup = GetPopup(_popup);
  return popup && popup->gameObject().activeInHierarchy();
}

Popup* TheUIManager::GetPopup(POP_UP _popup) const {
  for (const auto& ref : LIST_POP_UP)
    if (Popup* popup = ref.get(); popup && popup->ePopup == _popup) return popup;
  return nullptr;
}

void TheUIManager::Showloading() {
  Popup* popup = GetPopup(POP_UP::loading);
  if (!popup) return;
  popup->Active(true);
  // Starts from full black and clears, without loading a scene. Activating the pop-up comes first,
  // since Loading sets Instance when it wakes.
  if (Loading* loading = Loading::Instance.get()) loading->Show(false, Loading::SPEED::fast);
}

void TheUIManager::UpdateCameraForUICanvas() {
  UpdateCameraForUICanvas(eng::Camera::main());
}

void TheUIManager::UpdateCameraForUICanvas(eng::Camera* _cam) {
  if (eng::Canvas* canvas = thisCanvas.get()) canvas->sortingOrder = kCanvasSortingOrder;
}

void TheUIManager::SentEmail() {
  std::string address;
  if (const TheDataManager* data = TheDataManager::GetInstance())
    if (const InfoGame* info = data->INFO_GAME_MANAGER.CURRENT()) address = info->strEmailReport;
  const std::string subject =
      "[" + std::string(kProductName) + " - Ver: " + eng::Device::VersionString() + "] Bug Report";
  OpenLink("mailto: " + address + "?subject=" + subject + "&body=" + "Hi Orvane," +
           "       [Your content...]");
}

void TheUIManager::OpenLink(std::string_view _link) {
  eng::Device::OpenURL(_link);
}

eng::Routine TheUIManager::CountFPS(eng::UIText* _text) {
  // The label may be destroyed during a wait; the Ref is checked each round and the loop goes on
  // without it.
  eng::Ref<eng::UIText> text = _text;
  for (;;) {
    co_await _wait01;
    const float dt = eng::Time::deltaTime();
    // A zero frame time, as when time is stopped, gives 0 instead of a division by zero. A frame
    // of 0.02 s gives 50.
    count = dt > 0 ? 1 / dt : 0;
    if (eng::UIText* t = text.get()) t->text = "FPS: " + std::to_string(std::lrint(count));
    co_await _wait05;
  }
}

void TheUIManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The pause pop-up only makes sense in a running battle; elsewhere, or once victory or defeat is
  // on screen, the settings open instead.
  if (SCENE_MANAGER.eCurrentScene != SCENE::Gameplay || IsShowing(POP_UP::victory) ||
      IsShowing(POP_UP::gameover))
    Show(POP_UP::setting);
  else
    Show(POP_UP::pause);
}

// ---- scene changes ----

void TheUIManager::MySceneManager::Update() {
  if (eng::Input::backReleased()) {
    if (owner_.IsShowing()) {
      if (!owner_.LIST_SHOWING_POPUP.empty()) {
        // The list is in opening order, so back closes the pop-up opened last.
        if (const Popup* last = owner_.LIST_SHOWING_POPUP.back().get())
          owner_.Hide(last->ePopup, 0);
        return;
      }
    } else if (eCurrentScene == SCENE::Gameplay) {
      owner_.Show(POP_UP::pause);
    }
  }
  // Fixed steps, not frame time: the minimum loading time is a number of frames.
  if (fCountTime > 0) fCountTime -= eng::Time::fixedDeltaTime();
}

void TheUIManager::MySceneManager::OpenScene(SCENE _eScene) {
  // A request made while a load is pending is dropped, not queued.
  if (isLoadingScene) return;
  isLoadingScene = true;
  // A battle may have been left paused or sped up, and the next scene should start at normal
  // speed.
  eng::Time::timeScale(1);
  owner_.StartRoutine(LoadScene(_eScene));
}

eng::Routine TheUIManager::MySceneManager::LoadScene(SCENE _eScene) {
  // Numbers this load, so that after its waits it can tell whether a newer one has started.
  const int load = ++loads_;
  fCountTime = kMinimumLoadingTime;
  // Comes before Instance is read, because the first activation wakes the Loading component that
  // sets it.
  owner_.Show(POP_UP::loading);
  // Waits are named locals: GCC 12 destroys a temporary awaitable holding a lambda twice.
  const eng::Ref<Loading> fade = Loading::Instance;
  if (fade) {
    fade->Show(true, Loading::SPEED::fast);
    // Also ends if the fade object disappears, so the load cannot hang on it.
    eng::WaitUntil black{[fade] { return !fade || !fade->isLoading; }};
    co_await black;
  }

  const std::string name(eng::EnumName(_eScene));
  auto op = owner_.gameObject().engine().scenes().LoadSceneAsync(name);
  if (op) {
    // Holds the new scene back until it is loaded far enough and the minimum time has run out, so
    // a quick load does not flash by.
    op->allowSceneActivation = false;
    while (!op->isDone()) {
      if (op->progress() >= 0.9f && fCountTime < 0) {
        op->allowSceneActivation = true;
        // Cleared at activation, not after the fade, so the new scene can open another while the
        // black is still clearing. eCurrentScene changes in the same step.
        isLoadingScene = false;
        eCurrentScene = _eScene;
      }
      co_await eng::NextFrame();
    }
    // Runs under the full black and before the start event, so listeners in the new scene find the
    // old pop-ups closed. An unknown scene skips this and leaves them open.
    owner_.HideAll();
    TheEventManager::PostMyGameEvent_OnStartScene();
  } else {
    isLoadingScene = false;  // unknown scene: stay where we are
  }

  if (fade) {
    fade->Show(false, Loading::SPEED::normal);
    // A newer load may take the fade over while this one fades out; it hides it itself.
    eng::WaitUntil faded{
        [this, load, fade] { return load != loads_ || !fade || !fade->isLoading; }};
    co_await faded;
  }
  // If load 2 began while load 1 was fading out, loads_ is 2 and load 1 ends here without hiding
  // the screen load 2 is using.
  if (load == loads_) owner_.Hide(POP_UP::loading, 0);
}
